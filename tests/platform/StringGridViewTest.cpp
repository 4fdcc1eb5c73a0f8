// The string grid: its look on grab() pixels, its keyboard, mouse, editor
// and selection rules, and what a change of size does to them.
#include "platform/base/Colors.h"
#include "platform/base/Exception.h"
#include "platform/grid/StringGridView.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Every colour role gets a colour of its own, so a pixel tells which role painted it.
QPalette DistinctPalette()
{
    // setColor without a colour group sets the active, inactive and disabled groups alike, so the
    // expected colours hold whether or not the window is active.
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(200, 180, 160));
    palette.setColor(QPalette::Dark, QColor(100, 60, 60));
    palette.setColor(QPalette::Light, QColor(250, 240, 230));
    palette.setColor(QPalette::Base, QColor(255, 255, 240));
    palette.setColor(QPalette::WindowText, QColor(10, 20, 90));
    palette.setColor(QPalette::Highlight, QColor(20, 120, 40));
    palette.setColor(QPalette::HighlightedText, QColor(240, 250, 100));
    palette.setColor(QPalette::Shadow, QColor(60, 0, 80));
    return palette;
}

// Indexed by column. The widths add up to 330, and each column is followed by a 1-pixel line, so
// the cells take 333 pixels. The pixel positions in the look tests follow from these numbers.
constexpr int Widths[] = {141, 93, 96};

// A shown window with a button and a grid of 3 columns by 4 rows, of which column 0 and row 0 are
// headings. The button has the focus when a test starts, so the grid begins unfocused with its
// current cell at (1, 1). Tests that send keys to the grid call FocusGrid first.
class StringGridViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application palette is shared by all tests in the process, so it is kept here and
        // put back in TearDown.
        FSavedPalette = QApplication::palette();
        QApplication::setPalette(DistinctPalette());
        window = std::make_unique<QWidget>();
        window->resize(400, 260);
        button = new QPushButton(QStringLiteral("OK"), window.get());
        button->setGeometry(10, 10, 80, 25);
        grid = new StringGridView(window.get());
        grid->setGeometry(10, 50, 336, 170);
        // The counts come before the widths, because a column that is added starts at
        // DefaultColWidth.
        grid->SetColCount(3);
        grid->SetRowCount(4);
        for (int col = 0; col < 3; ++col)
            grid->SetColWidths(col, Widths[col]);
        // The editor tests depend on goEditing and the Tab cases on goTabs. Tests that need one of
        // them off clear just that flag and leave the lines and range selection as they are.
        grid->SetOptions(TGridOptions(GridOption::goFixedVertLine) | GridOption::goFixedHorzLine
                         | GridOption::goVertLine | GridOption::goHorzLine | GridOption::goRangeSelect
                         | GridOption::goEditing | GridOption::goTabs);
        // Without antialiasing a glyph pixel has exactly the text colour, which the tests compare
        // for equality. The size is in pixels, so it does not change with the screen's resolution.
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(11);
        font.setStyleStrategy(QFont::NoAntialias);
        grid->setFont(font);
        window->show();
        // The focus widget is null until the window is active, and Press sends its keys there, so
        // no test may start before the wait succeeds. A failed ASSERT in SetUp keeps the test body
        // from running.
        button->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override
    {
        // The window owns the button and the grid, so both raw pointers dangle after this. The
        // widgets go before the palette is restored, which leaves no grid to react to the change.
        window.reset();
        QApplication::setPalette(FSavedPalette);
    }

public:
    // Keys go where the system would send them: to the widget with the focus.
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The focus is looked up again for each key. Once a key has opened the in-place editor,
        // the next one therefore goes to the editor and not to the grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }
    void FocusGrid()
    {
        // A failed ASSERT returns from this helper only; the calling test carries on.
        grid->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(grid->hasFocus());
    }
    void Click(int col, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // CellRect is in viewport coordinates, so the click goes to the viewport. The cell must be
        // in view, since one scrolled out of sight has a null rectangle. The helper is public
        // because the tables of lambdas call it through a StringGridViewTest reference, which
        // protected access from a derived test class would not allow.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, grid->CellRect(col, row).center());
    }
    // The point of a cell in the grid's own coordinates, where grab() puts it.
    QPoint InGrid(int col, int row, QPoint offset) const
    {
        // The viewport's position adds the border. With the flat 1-pixel border, cell (1, 1)
        // starts at (142, 25) in the viewport and so at (143, 26) in the grid; an offset of (20,
        // 10) gives (163, 36).
        return grid->CellRect(col, row).topLeft() + grid->viewport()->pos() + offset;
    }
    // Scroll bars show and hide from the event loop, after a change of range.
    static void Settle() { QCoreApplication::processEvents(); }
    // Each call paints the whole grid again, so loops over pixels take one image and read from
    // that. The point is used as an image pixel directly, which needs a device pixel ratio of 1.
    QColor PixelAt(QPoint point) const { return grid->grab().toImage().pixelColor(point); }

    std::unique_ptr<QWidget> window;
    QPushButton *button = nullptr;
    StringGridView *grid = nullptr;

private:
    QPalette FSavedPalette;
};

// ---- look -------------------------------------------------------------------

struct LookPoint {
    const char *what;
    // In the grid's own coordinates with the border included, so (0, 0) is the outermost corner.
    QPoint point;
    QColor colour;
};

void ExpectLook(const QImage &image, const std::vector<LookPoint> &points)
{
    // EXPECT rather than ASSERT, so one run reports every wrong point of the image.
    for (const LookPoint &p : points)
        EXPECT_EQ(image.pixelColor(p.point), p.colour) << p.what << " at " << p.point.x() << "," << p.point.y();
}

TEST_F(StringGridViewTest, CellsLinesAndBorderFallWhereTheWidthsPutThem)
{
    // The positions are worked out from the widths and not taken from CellRect, so the painting is
    // checked independently of it. Both border styles run on the same grid.
    for (bool ctl3D : {true, false}) {
        SCOPED_TRACE(ctl3D ? "Ctl3D" : "flat");
        grid->SetCtl3D(ctl3D);
        Settle();
        const int b = ctl3D ? 2 : 1;
        // All the points below assume this viewport, 332 x 166 with the 3D border and 334 x 168
        // with the flat one, so the test stops here if it differs.
        ASSERT_EQ(grid->viewport()->geometry(), QRect(b, b, 336 - 2 * b, 170 - 2 * b));
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(grid->verticalScrollBar()->isVisible());

        // Column c starts after the widths and 1-pixel lines before it.
        const int col1 = b + Widths[0] + 1, col2 = col1 + Widths[1] + 1;
        // Rows are 24 pixels high with a 1-pixel line below each. From the viewport's top, row 1
        // starts at 25, row 2 at 50, and row4, the first pixel below the last row, at 100.
        const int row1 = b + 24 + 1, row2 = row1 + 24 + 1, row4 = row2 + 2 * (24 + 1);
        const int mid = 170 / 2;
        // The cell points lie in row 2 or in the headings and keep clear of cell (1, 1), which is
        // painted in the highlight colour while the button has the focus.
        std::vector<LookPoint> points = {
            {"fixed cell", {b + 20, b + 10}, clBtnFace.ToQColor()},
            {"heading column cell", {b + 20, row2 + 10}, clBtnFace.ToQColor()},
            {"cell", {col2 + 20, row2 + 10}, clWindow.ToQColor()},
            {"line right of the heading column", {col1 - 1, row2 + 10}, QColor(Qt::black)},
            {"line below the heading row", {col2 + 20, row1 - 1}, QColor(Qt::black)},
            {"line between cells across", {col2 - 1, row2 + 10}, clSilver.ToQColor()},
            {"line between cells down", {col2 + 20, row2 - 1}, clSilver.ToQColor()},
            {"first cell pixel after a line", {col2, row2 + 10}, clWindow.ToQColor()},
            {"area below the last row", {b + 20, row4 + 10}, clWindow.ToQColor()},
        };
        // The 3D border is two rings, one pixel each, so its inner edges are at 1 and 334. The
        // raised edge of a fixed cell lies inside the cell: col1 - 1 is the dividing line, so the
        // right edge is at col1 - 2.
        if (ctl3D) {
            points.insert(points.end(), {
                {"outer edge left", {0, mid}, clBtnShadow.ToQColor()},
                {"outer edge top", {100, 0}, clBtnShadow.ToQColor()},
                {"inner edge left", {1, mid}, clWindowFrame.ToQColor()},
                {"outer edge right", {335, mid}, clBtnHighlight.ToQColor()},
                {"outer edge bottom", {100, 169}, clBtnHighlight.ToQColor()},
                {"inner edge right", {334, mid}, clBtnFace.ToQColor()},
                {"raised edge of a fixed cell, left", {b, b + 10}, clBtnHighlight.ToQColor()},
                {"raised edge of a fixed cell, top", {b + 20, b}, clBtnHighlight.ToQColor()},
                {"raised edge of a fixed cell, right", {col1 - 2, b + 10}, clBtnShadow.ToQColor()},
                {"raised edge of a fixed cell, bottom", {b + 20, row1 - 2}, clBtnShadow.ToQColor()},
            });
        } else {
            // The line after the last column can be seen only with the flat border. There it falls
            // at 237 + 96 = 333, the viewport's last pixel across being 334; with the 3D border it
            // would fall at 334, under the border's inner ring.
            points.insert(points.end(), {
                {"border left", {0, mid}, clWindowFrame.ToQColor()},
                {"border right", {335, mid}, clWindowFrame.ToQColor()},
                {"border bottom", {100, 169}, clWindowFrame.ToQColor()},
                {"flat fixed cell edge", {b, b + 10}, clBtnFace.ToQColor()},
                {"flat fixed cell edge, right", {col1 - 2, b + 10}, clBtnFace.ToQColor()},
                {"last line still inside", {col2 + Widths[2], row2 + 10}, clSilver.ToQColor()},
            });
        }
        ExpectLook(grid->grab().toImage(), points);
    }
}

TEST_F(StringGridViewTest, TextStartsTwoPixelsInAndIsCutAtTheCellEdge)
{
    grid->SetCtl3D(false);
    // Far wider than the 96 pixels of column 2, so the text has to be cut.
    grid->SetCells(2, 2, QString(40, QLatin1Char('W')));
    const QImage image = grid->grab().toImage();
    const QRect cell = grid->CellRect(2, 2).translated(grid->viewport()->pos());
    const QColor ink = clWindowText.ToQColor();
    // Starts null and grows by each pixel of the text colour, ending as the bounding box of the
    // ink. The scan begins one pixel outside the cell at the left and top and runs to the image's
    // right edge, so text that spills over there widens the box and fails a check below.
    QRect inked;
    for (int y = cell.top() - 1; y <= cell.bottom() + 2; ++y)
        for (int x = cell.left() - 1; x < image.width(); ++x)
            if (image.pixelColor(x, y) == ink)
                inked |= QRect(x, y, 1, 1);
    ASSERT_FALSE(inked.isNull());
    EXPECT_GE(inked.left(), cell.left() + 2);
    EXPECT_LE(inked.left(), cell.left() + 3);
    EXPECT_GE(inked.top(), cell.top() + 2);
    EXPECT_LE(inked.top(), cell.top() + 5);
    // Equality catches both faults: text that runs past the cell and text that is cut too early.
    EXPECT_EQ(inked.right(), cell.right()) << "the text runs to the cell's edge and no further";
}

TEST_F(StringGridViewTest, SelectionShowsInHighlightWhileTheFocusIsElsewhere)
{
    ASSERT_TRUE(button->hasFocus());
    EXPECT_EQ(PixelAt(InGrid(1, 1, {20, 10})), clHighlight.ToQColor());
    EXPECT_EQ(PixelAt(InGrid(2, 1, {20, 10})), clWindow.ToQColor());

    grid->SetCells(1, 1, QStringLiteral("WWW"));
    bool highlightText = false;
    const QImage image = grid->grab().toImage();
    // One pixel row through the letters is enough: any pixel in the highlighted text colour shows
    // that the text changes colour along with the ground.
    for (int x = 0; x < 40; ++x)
        highlightText |= image.pixelColor(InGrid(1, 1, {x, 8})) == clHighlightText.ToQColor();
    EXPECT_TRUE(highlightText);

    FocusGrid();
    // The focused current cell shows a focus rectangle, not the highlight.
    EXPECT_EQ(PixelAt(InGrid(1, 1, {60, 15})), clWindow.ToQColor());
}

TEST_F(StringGridViewTest, ScrollBarsComeWhenTheCellsDoNotFitAndHeadingsStay)
{
    // The columns now need 141 + 93 + 300 + 3 = 537 pixels of a grid 336 wide, and ten rows need
    // 250 of its 170 in height, so both scroll bars are called for.
    grid->SetColWidths(2, 300);
    grid->SetRowCount(10);
    Settle();
    EXPECT_TRUE(grid->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
    FocusGrid();
    Press(Qt::Key_End, Qt::ControlModifier);
    // The heading column and its line take 142 pixels, which leaves less than the 300 of column 2.
    // To bring that column to the front, column 1 has to scroll out completely.
    EXPECT_EQ(grid->LeftCol(), 2);
    EXPECT_GT(grid->TopRow(), 1);
    EXPECT_EQ(grid->CellRect(0, 0).topLeft(), QPoint(0, 0));
    EXPECT_EQ(grid->CellRect(0, grid->TopRow()).left(), 0);
    EXPECT_TRUE(grid->CellRect(1, 1).isNull()) << "scrolled out of sight";
}

// ---- keyboard ---------------------------------------------------------------

struct KeyCase {
    const char *name;
    // Pressed in order, starting from cell (1, 1).
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
    // The current cell expected after the last key, column in x and row in y.
    QPoint cell;
};

TEST_F(StringGridViewTest, KeysMoveTheCurrentCellAndNeverOntoHeadings)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const std::vector<KeyCase> cases = {
        {"right", {{Qt::Key_Right, none}}, {2, 1}},
        {"right at the edge", {{Qt::Key_Right, none}, {Qt::Key_Right, none}}, {2, 1}},
        {"left onto the headings", {{Qt::Key_Left, none}}, {1, 1}},
        {"up onto the headings", {{Qt::Key_Up, none}}, {1, 1}},
        {"down past the last row", {{Qt::Key_Down, none}, {Qt::Key_Down, none}, {Qt::Key_Down, none}}, {1, 3}},
        {"tab", {{Qt::Key_Tab, none}}, {2, 1}},
        {"tab into the next row", {{Qt::Key_Tab, none}, {Qt::Key_Tab, none}}, {1, 2}},
        {"tab from the last cell to the first",
         {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Tab, none}}, {1, 1}},
        {"shift+tab from the first cell to the last", {{Qt::Key_Backtab, Qt::ShiftModifier}}, {2, 3}},
        {"shift+tab into the row above", {{Qt::Key_Down, none}, {Qt::Key_Backtab, Qt::ShiftModifier}}, {2, 1}},
        {"end", {{Qt::Key_End, none}}, {2, 1}},
        {"ctrl+home", {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home, Qt::ControlModifier}}, {1, 1}},
        {"page down", {{Qt::Key_PageDown, none}}, {1, 3}},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one grid, so each is put back to the first cell that is not a heading.
        // Tab runs along the rows and wraps: two Tabs go from (1, 1) to (2, 1) and then to (1, 2),
        // and Shift+Tab from (1, 1) ends at (2, 3).
        grid->SetCol(1);
        grid->SetRow(1);
        FocusGrid();
        for (const auto &[key, modifiers] : c.keys)
            Press(key, modifiers);
        EXPECT_EQ(QPoint(grid->Col(), grid->Row()), c.cell);
        EXPECT_EQ(QApplication::focusWidget(), grid) << "Tab never leaves the grid";
        // A selection is left, top, right and bottom, all inclusive, so a single cell has both
        // corners equal.
        EXPECT_EQ(grid->Selection(), (TGridRect{c.cell.x(), c.cell.y(), c.cell.x(), c.cell.y()}));
    }
}

TEST_F(StringGridViewTest, TabLeavesTheGridOnlyWithoutTabsOption)
{
    FocusGrid();
    // With goTabs off, Tab moves the focus as in any other widget. The button is the window's only
    // other stop, so the focus wraps round to it.
    grid->SetOptions(grid->Options() & ~TGridOptions(GridOption::goTabs));
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button);
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(1, 1));
}

TEST_F(StringGridViewTest, ShiftArrowsSelectARectangle)
{
    FocusGrid();
    // Shift keeps the anchor at (1, 1) while the current cell goes to (2, 1), (2, 2) and (2, 3).
    // The selection spans the two.
    Press(Qt::Key_Right, Qt::ShiftModifier);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 2, 3}));
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(2, 3));
    // Every selected cell but the focused current one is highlighted.
    EXPECT_EQ(PixelAt(InGrid(1, 3, {20, 10})), clHighlight.ToQColor());
    EXPECT_EQ(PixelAt(InGrid(2, 3, {20, 10})), clWindow.ToQColor());
    // An arrow without Shift drops the anchor: the current cell moves from (2, 3) to (2, 2) and is
    // the whole selection.
    Press(Qt::Key_Up);
    EXPECT_EQ(grid->Selection(), (TGridRect{2, 2, 2, 2}));
}

// ---- mouse ------------------------------------------------------------------

TEST_F(StringGridViewTest, ClickSelectsACellAndHeadingsIgnoreClicks)
{
    // A click on a cell that is not yet current only selects it. A click on the current cell would
    // open the editor.
    Click(2, 2);
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(2, 2));
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_FALSE(grid->EditorMode());
    Click(0, 1);
    Click(1, 0);
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(2, 2));
    // The range runs from the current cell (2, 2) to (1, 3). Its corners come out sorted, with the
    // smaller column on the left, although the click was to the left of the anchor.
    Click(1, 3, Qt::ShiftModifier);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 2, 2, 3}));
}

TEST_F(StringGridViewTest, DraggingSelectsARange)
{
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(2, 1).center());
    // A move has no button of its own, hence NoButton; the left button in the held buttons is what
    // makes it a drag and not a hover.
    QMouseEvent move(QEvent::MouseMove, QPointF(grid->CellRect(1, 3).center()), grid->viewport()->mapToGlobal(QPointF(grid->CellRect(1, 3).center())),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, 3).center());
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 2, 3}));
}

// ---- in-place editor --------------------------------------------------------

TEST_F(StringGridViewTest, TypingOpensTheEditorWithTheCharacterAndCellsFollowEveryChange)
{
    grid->SetCells(1, 1, QStringLiteral("old"));
    FocusGrid();
    // The key reaches the grid, which opens the editor with this character in place of "old". The
    // keys after it go to the editor.
    Press(Qt::Key_X);
    ASSERT_TRUE(grid->EditorMode());
    QLineEdit *editor = grid->InplaceEditor();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->geometry(), grid->CellRect(1, 1));
    EXPECT_EQ(editor->font(), grid->font());
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("x"));
    QString typed = QStringLiteral("x");
    // The cell is compared after each character, as it has to follow the editor at once and not
    // when the editor closes. Comma, space and minus must arrive as text too.
    for (const QChar ch : QStringLiteral("6, -x2")) {
        QTest::keyClicks(editor, QString(ch));
        typed += ch;
        EXPECT_EQ(grid->Cells(1, 1), typed);
    }
    Press(Qt::Key_Backspace);
    EXPECT_EQ(grid->Cells(1, 1), typed.chopped(1));
}

TEST_F(StringGridViewTest, EnterF2AndClickOpenTheEditorWithTheTextSelected)
{
    struct Opener {
        const char *name;
        std::function<void(StringGridViewTest &)> open;
    };
    const std::vector<Opener> openers = {
        {"Enter", [](StringGridViewTest &) { Press(Qt::Key_Return); }},
        {"F2", [](StringGridViewTest &) { Press(Qt::Key_F2); }},
        {"click on the current cell", [](StringGridViewTest &t) { t.Click(2, 1); }},
    };
    for (const Opener &opener : openers) {
        SCOPED_TRACE(opener.name);
        grid->SetCells(2, 1, QStringLiteral("x1, x3"));
        FocusGrid();
        // Goes from (1, 1) to (2, 1). Each round ends back at (1, 1), so the next opener starts
        // from the same cell.
        Press(Qt::Key_Right);
        opener.open(*this);
        ASSERT_TRUE(grid->EditorMode());
        EXPECT_EQ(grid->InplaceEditor()->text(), QStringLiteral("x1, x3"));
        EXPECT_EQ(grid->InplaceEditor()->selectedText(), QStringLiteral("x1, x3"));
        Press(Qt::Key_Left); // collapses the selection inside the editor
        Press(Qt::Key_Home);
        Press(Qt::Key_Left); // at the start of the text: on to the cell on the left
        EXPECT_FALSE(grid->EditorMode());
        EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(1, 1));
    }
}

TEST_F(StringGridViewTest, MovingToAnotherCellClosesTheEditorAndKeepsTheText)
{
    struct Move {
        const char *name;
        std::function<void(StringGridViewTest &)> move;
        QPoint cell;
    };
    const std::vector<Move> moves = {
        {"down", [](StringGridViewTest &) { Press(Qt::Key_Down); }, {1, 2}},
        {"right at the end of the text", [](StringGridViewTest &) { Press(Qt::Key_Right); }, {2, 1}},
        {"tab", [](StringGridViewTest &) { Press(Qt::Key_Tab); }, {2, 1}},
        {"shift+tab", [](StringGridViewTest &) { Press(Qt::Key_Backtab, Qt::ShiftModifier); }, {2, 3}},
        {"click", [](StringGridViewTest &t) { t.Click(2, 3); }, {2, 3}},
    };
    for (const Move &m : moves) {
        SCOPED_TRACE(m.name);
        grid->SetCol(1);
        grid->SetRow(1);
        FocusGrid();
        // Typing replaces the cell's text, so every round has "7" and not a growing string. The
        // cursor then stands at the end of the text, where a single Right already leaves the cell.
        Press(Qt::Key_7);
        ASSERT_TRUE(grid->EditorMode());
        m.move(*this);
        EXPECT_FALSE(grid->EditorMode());
        EXPECT_FALSE(grid->InplaceEditor()->isVisible());
        EXPECT_EQ(QPoint(grid->Col(), grid->Row()), m.cell);
        EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("7"));
        EXPECT_EQ(QApplication::focusWidget(), grid);
    }
}

TEST_F(StringGridViewTest, EscapePutsBackTheTextTheCellHadWhenTheEditorOpened)
{
    grid->SetCells(1, 1, QStringLiteral("x4"));
    FocusGrid();
    // The minus replaces "x4" and the cell follows each key up to "-x9". Escape can bring "x4"
    // back only if the text was kept from before the key that opened the editor.
    Press(Qt::Key_Minus);
    QTest::keyClicks(grid->InplaceEditor(), QStringLiteral("x9"));
    ASSERT_EQ(grid->Cells(1, 1), QStringLiteral("-x9"));
    Press(Qt::Key_Escape);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("x4"));
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(StringGridViewTest, HeadingCellsAreNeverEdited)
{
    // With goEditing off, even an ordinary cell does not open on a key. The option is then turned
    // on again, so the clicks below test the headings themselves.
    grid->SetOptions(grid->Options() & ~TGridOptions(GridOption::goEditing));
    FocusGrid();
    Press(Qt::Key_X);
    EXPECT_FALSE(grid->EditorMode());
    grid->SetOptions(grid->Options() | GridOption::goEditing);
    Click(0, 1);
    Click(1, 0);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(grid->Cells(0, 1), QString());
    EXPECT_EQ(grid->Cells(1, 0), QString());
}

// ---- size changes -----------------------------------------------------------

TEST_F(StringGridViewTest, ShrinkingKeepsTheCurrentCellInsideAndDropsTheCellsOutside)
{
    grid->SetCells(0, 3, QStringLiteral("-1"));
    FocusGrid();
    // Down makes (1, 2) the anchor, and the two Shift keys take the current cell to (2, 3), in the
    // row about to go.
    Press(Qt::Key_Down);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    Press(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(grid->Selection(), (TGridRect{1, 2, 2, 3}));

    // Rows 0 to 2 remain. The current cell and the selection's bottom edge move up from row 3 to
    // row 2, while the anchor, still inside, stays.
    grid->SetRowCount(3);
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(2, 2));
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 2, 2, 2}));
    EXPECT_EQ(grid->Cells(0, 3), QString()) << "outside the grid";
    // A write outside the grid must be dropped and not stored, or the text would turn up once the
    // row is back.
    grid->SetCells(0, 3, QStringLiteral("ignored"));
    grid->SetRowCount(4);
    EXPECT_EQ(grid->Cells(0, 3), QString()) << "a row that comes back is empty";
}

TEST_F(StringGridViewTest, ShrinkingAwayTheEditedRowClosesTheEditor)
{
    FocusGrid();
    // Ctrl+End goes to (2, 3), so the editor is open in the very row that is removed. The focus
    // has to return to the grid as the editor hides.
    Press(Qt::Key_End, Qt::ControlModifier);
    Press(Qt::Key_5);
    ASSERT_TRUE(grid->EditorMode());
    grid->SetRowCount(3);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_FALSE(grid->InplaceEditor()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(2, 2));
}

TEST_F(StringGridViewTest, ColumnsKeepTheirTextsWhenTheGridChangesWidth)
{
    grid->SetCells(1, 2, QStringLiteral("x1"));
    grid->SetCells(2, 2, QStringLiteral("x2"));
    grid->SetCol(2);
    // Column 2 is current when it goes, so the current column falls back to 1. Texts belong to
    // their column and row: cell (1, 2) is unchanged by the new width, and column 2 returns
    // without its text or its 96-pixel width.
    grid->SetColCount(2);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("x1"));
    EXPECT_EQ(grid->Cells(2, 2), QString());
    grid->SetColCount(3);
    EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("x1"));
    EXPECT_EQ(grid->Cells(2, 2), QString());
    EXPECT_EQ(grid->ColWidths(2), StringGridView::DefaultColWidth);
}

TEST_F(StringGridViewTest, ACountWithoutScrollableCellsIsRefused)
{
    // One row would be the heading row alone, with nothing left to scroll. The refusal comes
    // before any change, so the counts below are still the old ones.
    EXPECT_THROW(grid->SetRowCount(1), Exception);
    EXPECT_THROW(grid->SetColCount(0), Exception);
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(grid->ColCount(), 3);
    EXPECT_EQ(grid->Cells(-1, 0), QString());
    EXPECT_EQ(grid->Cells(3, 1), QString());
}

// ---- accessibility ------------------------------------------------------------

TEST_F(StringGridViewTest, AssistiveToolsSeeATableOfCellTexts)
{
    // The grid takes column before row, but the accessible table's cellAt takes row before column.
    // The text set at (1, 0) here is thus read back from cellAt(0, 1) as the heading of column 1.
    grid->SetCells(1, 0, QStringLiteral("Вход"));
    grid->SetCells(0, 1, QStringLiteral("Первый сумматор"));
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    QAccessibleTableInterface *cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), 4);
    EXPECT_EQ(cells->columnCount(), 3);
    EXPECT_EQ(table->childCount(), 12);

    QAccessibleInterface *answer = cells->cellAt(1, 1);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer, cells->cellAt(1, 1)) << "a cell keeps its identity";
    // Children are numbered row by row, headings included: row * 3 + column, so cell (1, 1) is
    // child 4 of the 12.
    EXPECT_EQ(table->child(1 * 3 + 1), answer);
    EXPECT_EQ(table->indexOfChild(answer), 1 * 3 + 1);
    EXPECT_EQ(answer->role(), QAccessible::Cell);
    EXPECT_EQ(cells->cellAt(0, 1)->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(cells->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("Вход"));
    EXPECT_EQ(cells->rowDescription(1), QStringLiteral("Первый сумматор"));
    EXPECT_TRUE(answer->state().editable);
    EXPECT_FALSE(cells->cellAt(1, 0)->state().editable);
    EXPECT_EQ(answer->rect().topLeft(), grid->viewport()->mapToGlobal(grid->CellRect(1, 1).topLeft()));

    FocusGrid();
    Press(Qt::Key_X);
    QTest::keyClicks(grid->InplaceEditor(), QStringLiteral("3"));
    EXPECT_EQ(answer->text(QAccessible::Name), QStringLiteral("x3")) << "the open editor's text";
    // The current cell moves down from (1, 1) to (1, 2), which makes two cells selected and puts
    // the focused state on row 2.
    Press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(cells->selectedCellCount(), 2);
    EXPECT_TRUE(cells->cellAt(2, 1)->state().focused);

    // Fetched before the grid shrinks, to show that an interface a client still holds can be asked
    // afterwards and answers that it is no longer valid, while cells that remain keep theirs.
    QAccessibleInterface *lastRow = cells->cellAt(3, 1);
    ASSERT_TRUE(lastRow->isValid());
    grid->SetRowCount(3);
    EXPECT_FALSE(lastRow->isValid()) << "its row is gone";
    EXPECT_EQ(cells->cellAt(3, 1), nullptr);
    EXPECT_TRUE(answer->isValid());
}

} // namespace
