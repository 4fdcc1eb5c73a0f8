// Working through the schemes in the real lab window: acceptance, the Next
// command, the failure ladder, what carries over to a new showing, and the
// scheme pictures that fail to load.
#include "platform/controls/BitBtn.h"
#include "lab/CoreText.h"
#include "lab/core/FailureLadder.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "tests/lab/LabWindowFixture.h"
#include "platform/controls/Menus.h"
#include "platform/pictures/PictureLimits.h"
#include "platform/grid/StringGrid.h"
#include "tests/support/Watchdog.h"
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <functional>
#include <ostream>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// The ladder's message for a rejection with `before` rejections before it.
QString Ladder(int before)
{
    // The cast keeps the count to 8 bits, the width the ladder takes, so 256 would ask for the
    // same message as 0.
    return CoreText(labcore::FailureMessage(static_cast<std::uint8_t>(before)));
}

// The messages of the first `count` rejections in a row.
QStringList LadderUpTo(int count)
{
    QStringList texts;
    // The index is the number of rejections before each one, so a count of 2 gives Ladder(0) and
    // Ladder(1), and a count of 0 gives an empty list.
    for (int before = 0; before < count; ++before)
        texts << Ladder(before);
    return texts;
}

// Reads the window's visible state in one go, so that a test compares buttons, heading and counter
// as a single value and a mismatch in one of them fails the whole comparison.
class LabFlowTest : public LabWindowTest {
protected:
    // The state as the buttons and the status strip show it.
    struct Status {
        // Whether BitBtn1 and BitBtn2 are enabled, in that order; the tests expect at most one of
        // them to be.
        bool check, next;
        QString heading;
        bool operationShown;
        QString counter;
        bool operator==(const Status &) const = default;
    };
    Status Now() const
    {
        return {form->BitBtn1->Enabled(), form->BitBtn2->Enabled(), form->Label3->Caption(),
                form->Label5->Visible(), form->Label6->Caption()};
    }

    bool ShowsPlaceholder(const TImage *image) const
    {
        // The placeholder is told by its size alone, and a box without a graphic does not count as
        // showing it.
        const auto &graphic = image->Picture().Graphic();
        return graphic && graphic->Width() == 177 && graphic->Height() == 116;
    }
};

TEST_F(LabFlowTest, FirstShowingSetsUpSchemeOne)
{
    QWidget *focused = nullptr;
    // The focus is read while the window is showing and compared after it has closed.
    ShowModalAndRun([&] { focused = form->Handle()->focusWidget(); });
    EXPECT_EQ(form->Progress.SchemeNo, 1);
    EXPECT_TRUE(Shows(form->Image1, "s1_1.bmp"));
    EXPECT_TRUE(Shows(form->Image2, "s1_2.bmp"));
    EXPECT_EQ(form->StringGrid1->Cells(1, 0), "Вход");
    EXPECT_EQ(form->StringGrid1->Cells(2, 0), "Выход");
    EXPECT_EQ(Column0(), QStringList({"Первый сумматор", "Второй сумматор"}));
    EXPECT_FALSE(form->StringGrid1->Ctl3D());
    EXPECT_EQ(Now(), (Status{true, false, "Операция:", true, "1 из 5"}));
    EXPECT_EQ(form->Label5->Caption(), "перестановка сумматоров");
    EXPECT_EQ(focused, form->BitBtn1->Handle());
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(LabFlowTest, WorkingThroughAllFiveSchemes)
{
    ShowModalAndRun([&] {
        AnswerRight(1);
        Check();
        EXPECT_TRUE(boxes.boxes.empty()); // acceptance shows no box
        // The counter still names scheme 1 although SchemeNo is already 2: acceptance advances the
        // number, and the strip follows only at Next.
        EXPECT_EQ(Now(), (Status{false, true, "ВЕРНО!", false, "1 из 5"}));
        EXPECT_EQ(form->Progress.SchemeNo, 2);

        Next();
        EXPECT_EQ(Now(), (Status{true, false, "Операция:", true, "2 из 5"}));
        EXPECT_EQ(form->Label5->Caption(), " Перенос узла с выхода на вход сумматора");
        EXPECT_TRUE(Shows(form->Image1, "s2_1.bmp"));
        EXPECT_TRUE(Shows(form->Image2, "s2_2.bmp"));
        EXPECT_EQ(form->StringGrid1->Cells(1, 1), "");
        EXPECT_EQ(form->StringGrid1->Cells(2, 2), "");
        EXPECT_EQ(Column0(), QStringList({"Первый сумматор", "Второй сумматор"}));

        AnswerRight(2);
        Check();
        Next();
        // One heading row and three element rows; schemes with two elements have a RowCount of 3.
        EXPECT_EQ(form->StringGrid1->RowCount(), 4); // scheme 3 has a third element
        EXPECT_EQ(Column0(), QStringList({"Первый сумматор", "Второй сумматор", "-1"}));
        AnswerRight(3);
        Check();
        Next();
        EXPECT_EQ(form->StringGrid1->RowCount(), 3);
        EXPECT_EQ(Column0(), QStringList({"W1", "Дополнительное звено W1"}));
        EXPECT_EQ(form->StringGrid1->Cells(1, 3), ""); // the hidden row kept nothing
        EXPECT_EQ(form->StringGrid1->Cells(0, 3), "");
        AnswerRight(4);
        Check();
        Next();
        EXPECT_EQ(Column0(), QStringList({"W1", "W1(-1)"}));
        EXPECT_EQ(Now().counter, "5 из 5");
        AnswerRight(5);
        Check();
    });
    EXPECT_TRUE(boxes.boxes.empty());
    // After the fifth acceptance SchemeNo is 6, past the last scheme, so neither button is left
    // enabled and the counter stays at 5.
    EXPECT_EQ(Now(), (Status{false, false, "Лабораторная закончена!", false, "5 из 5"}));
    EXPECT_EQ(form->Progress.SchemeNo, 6);
}

TEST_F(LabFlowTest, EightRejectionsClimbTheLadderAndCloseTheWindow)
{
    int checksWhileShown = 0;
    ShowModalAndRun([&] {
        Type(1, 1, "x9");
        // The visibility test ends the loop if the window closes too early, and the count of
        // checks below then falls short of 8.
        for (int i = 0; i < 8 && form->Visible(); ++i) {
            Check();
            ++checksWhileShown;
        }
    });
    EXPECT_EQ(checksWhileShown, 8);
    EXPECT_EQ(boxes.Texts(), LadderUpTo(8));
    for (const RecordedBox &box : boxes.boxes) {
        EXPECT_EQ(box.caption, app.Title()); // not the window's caption
        EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    }
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(form->Progress.ErrorCount, 8);

    // A new showing goes on from there: the next rejection closes at once.
    boxes.boxes.clear();
    // ErrorCount is 8 here and every count from 7 up closes the window, so a single check is
    // enough.
    ShowModalAndRun([&] { Check(); });
    EXPECT_EQ(boxes.Texts(), QStringList{Ladder(8)});
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(form->StringGrid1->Cells(1, 1), "x9"); // the grid keeps what was typed
}

TEST_F(LabFlowTest, TheLadderGoesOnAcrossShowings)
{
    // Nothing is typed, so each check rejects an empty grid. The second showing begins with a
    // count of 2 and therefore brings Ladder(2) and Ladder(3).
    ShowModalAndRun([&] { Check(); Check(); });
    ShowModalAndRun([&] { Check(); Check(); });
    EXPECT_EQ(boxes.Texts(), LadderUpTo(4));
}

TEST_F(LabFlowTest, ANewShowingAfterFinishingKeepsTheFinishedState)
{
    ShowModalAndRun([&] {
        for (int scheme = 1; scheme <= 5; ++scheme) {
            AnswerRight(scheme);
            Check();
            if (scheme < 5)
                Next();
        }
    });
    ShowModalAndRun([] {});
    // A new showing puts SchemeNo, the counter and the pictures back to scheme 1, but leaves the
    // buttons, the heading and the typed answers as the finished run left them.
    EXPECT_EQ(Now(), (Status{false, false, "Лабораторная закончена!", false, "1 из 5"}));
    EXPECT_TRUE(Shows(form->Image1, "s1_1.bmp"));
    EXPECT_TRUE(Shows(form->Image2, "s1_2.bmp"));
    EXPECT_EQ(form->StringGrid1->Cells(1, 1), "x1"); // scheme 5's answers stay
    EXPECT_EQ(form->Progress.SchemeNo, 1);
}

TEST_F(LabFlowTest, ANewShowingAfterLeavingOnSchemeFourKeepsItsWork)
{
    ShowModalAndRun([&] {
        for (int scheme = 1; scheme <= 3; ++scheme) {
            AnswerRight(scheme);
            Check();
            Next();
        }
        Type(1, 1, "x1");
    });
    ShowModalAndRun([] {});
    EXPECT_TRUE(Shows(form->Image1, "s1_1.bmp"));
    EXPECT_TRUE(Shows(form->Image2, "s1_2.bmp"));
    EXPECT_EQ(Column0(), QStringList({"Первый сумматор", "Второй сумматор"}));
    // The operation text is still that of scheme 4, while the pictures, the element names and the
    // counter are those of scheme 1.
    EXPECT_EQ(form->Label5->Caption(), " Перенос узла с выхода на вход звена");
    EXPECT_EQ(form->StringGrid1->Cells(1, 1), "x1");
    EXPECT_EQ(Now(), (Status{true, false, "Операция:", true, "1 из 5"}));
}

TEST_F(LabFlowTest, ANewShowingAfterAnAcceptedAnswerWithoutNext)
{
    ShowModalAndRun([&] {
        AnswerRight(1);
        Check();
    });
    ShowModalAndRun([&] {
        EXPECT_EQ(Now(), (Status{false, true, "ВЕРНО!", false, "1 из 5"}));
        Next(); // SchemeNo is 1 again: nothing is set up
        EXPECT_EQ(Now(), (Status{true, false, "Операция:", true, "1 из 5"}));
        // Next clears the whole grid, names included, and only setting up a scheme writes names
        // again. With SchemeNo at 1 that does not happen, so column 0 stays blank.
        EXPECT_EQ(Column0(), QStringList({"", ""}));
        EXPECT_EQ(form->StringGrid1->Cells(1, 1), "");
        EXPECT_TRUE(Shows(form->Image1, "s1_1.bmp"));
        EXPECT_EQ(form->Progress.ErrorCount, 0);
    });
}

TEST_F(LabFlowTest, AMalformedItemIsReportedAndTheAnswerStillJudged)
{
    ShowModalAndRun([&] {
        AnswerRight(1);
        // The 4 is read before the lone x stops the reading, so it stays in the table, as checked
        // below.
        Type(2, 1, "x4, x");
        Check();
    });
    // The reading stopped at row 1 outputs, so row 2 was never read: rejected.
    EXPECT_EQ(boxes.Texts(), QStringList({"Ошибка при чтении 1 2", Ladder(0)}));
    EXPECT_EQ(form->Progress.AnswerTable.At(2, 1, 1), 4);
    EXPECT_EQ(form->Progress.AnswerTable.At(1, 2, 1), 0);
}

TEST_F(LabFlowTest, AnAnswerDeletedAfterACheckNoLongerCounts)
{
    ShowModalAndRun([&] {
        AnswerRight(1);
        // The first check reads a full row 1, the second a full row 2. If numbers from the first
        // reading stayed in the table, the leftover -2 and 3 would complete row 1 and the second
        // answer would be accepted.
        Type(1, 2, "x1");
        Check(); // rejected: row 2 lacks x5
        Type(1, 1, "x6");
        Type(1, 2, "x1, x5");
        Check(); // row 1 now lacks -x2 and x3
    });
    EXPECT_EQ(boxes.Texts(), LadderUpTo(2));
    EXPECT_EQ(form->Progress.SchemeNo, 1);
}

TEST_F(LabFlowTest, MissingFirstPictureLeavesTheCounterAndAcceptsNothing)
{
    RemovePicture("s1_1.bmp");
    ShowModalAndRun([&] {
        // A failed ASSERT leaves only this lambda; the window is then closed as usual and the
        // checks after the showing still run.
        ASSERT_EQ(boxes.boxes.size(), 1u);
        const RecordedBox report = boxes.boxes[0];
        EXPECT_EQ(report.caption, app.Title());
        EXPECT_EQ(report.icon, QMessageBox::Critical);
        EXPECT_TRUE(report.text.contains(workDir.filePath("s1_1.bmp"))) << report.text.toStdString();
        EXPECT_TRUE(report.text.endsWith('.'));
        EXPECT_TRUE(ShowsPlaceholder(form->Image1));
        EXPECT_TRUE(ShowsPlaceholder(form->Image2));
        // Setup fails before the counter is written, so the label still has its initial caption,
        // although the element names are already in the grid.
        EXPECT_EQ(form->Label6->Caption(), "Label6");
        EXPECT_EQ(Column0(), QStringList({"Первый сумматор", "Второй сумматор"}));
        EXPECT_FALSE(form->StringGrid1->Ctl3D());
        // SchemeNo stays 0, which matches no scheme, so even the right answer to scheme 1 is
        // rejected below and takes the first step of the ladder.
        EXPECT_EQ(form->Progress.SchemeNo, 0);
        AnswerRight(1);
        Check(); // a failed start accepts nothing
    });
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text, Ladder(0));
    EXPECT_EQ(Now().heading, "Операция:");
}

TEST_F(LabFlowTest, NotABitmapIsReportedAsInvalid)
{
    QFile junk(workDir.filePath("s1_2.bmp"));
    // Truncating keeps the name and replaces the copied picture's content, so the file is found
    // and opened but fails as a bitmap.
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
    junk.write("GIF89a not a bitmap");
    junk.close();
    ShowModalAndRun([] {});
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Bitmap image is not valid.");
    // The first picture loads before the second one fails, so only the second box is left with the
    // placeholder.
    EXPECT_TRUE(Shows(form->Image1, "s1_1.bmp"));
    EXPECT_TRUE(ShowsPlaceholder(form->Image2));
    EXPECT_EQ(form->Progress.SchemeNo, 0);
}

#ifndef _WIN32
// What may lie in a picture's place: a named pipe (opening it waits for a
// writer), a link to a device without end, a file past the size bound. The
// showing goes on: the file is reported once, the box keeps the placeholder.
struct HostileFile {
    const char *name;
    std::function<void(const QString &path)> make;
    const char *reason;
};

const HostileFile HostileFiles[] = {
    {"named_pipe", [](const QString &path) { EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
     "Not a regular file: a named pipe"},
    {"link_to_dev_zero", [](const QString &path) { EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); },
     "Not a regular file: a character device"},
    {"file_past_the_size_bound",
     [](const QString &path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         // One byte over the bound, the smallest size that has to be refused.
         ASSERT_TRUE(file.resize(MaxPictureFileSize + 1));
     },
     "The file is larger than 65 MiB, the most a picture file may hold"},
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a parameter;
// otherwise it would dump the struct's bytes.
void PrintTo(const HostileFile &file, std::ostream *out)
{
    *out << file.name;
}

// LabFlowTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class HostilePictureTest : public LabFlowTest, public testing::WithParamInterface<HostileFile> {};

TEST_P(HostilePictureTest, IsReportedAndTheWindowAnswers)
{
    // The good copy has to go first, since neither mkfifo nor QFile::link replaces an existing
    // file.
    RemovePicture("s1_2.bmp");
    GetParam().make(workDir.filePath("s1_2.bmp"));
    bool answered = false;
    {
        // The inner block ends the watchdog's life with the showing, so the checks after it are
        // not timed.
        const Watchdog watchdog("the lab window's first showing", std::chrono::seconds(20));
        ShowModalAndRun([&] { answered = true; });
    }
    EXPECT_TRUE(answered);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Cannot open file \"%1\". %2.")
                                       .arg(workDir.filePath("s1_2.bmp"), QString::fromLatin1(GetParam().reason)))
        << boxes.boxes[0].text.toStdString();
    EXPECT_TRUE(Shows(form->Image1, "s1_1.bmp"));
    EXPECT_TRUE(ShowsPlaceholder(form->Image2));
    EXPECT_EQ(form->Progress.SchemeNo, 0);
}

// The names become part of the test names, which is why they are made of letters and underscores
// only.
INSTANTIATE_TEST_SUITE_P(Table, HostilePictureTest, testing::ValuesIn(HostileFiles),
                         [](const auto &row) { return std::string(row.param.name); });
#endif

TEST_F(LabFlowTest, MissingPictureAtNextThenPutBack)
{
    RemovePicture("s3_2.bmp");
    ShowModalAndRun([&] {
        AnswerRight(1);
        Check();
        Next();
        AnswerRight(2);
        Check();
        Next(); // s3_2.bmp is missing
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_TRUE(boxes.boxes[0].text.contains("s3_2.bmp"));
        // A failed Next leaves the buttons and heading as they were after acceptance, so it can be
        // pressed again. The counter, the cleared grid and the first picture have already moved on
        // to scheme 3, while the second picture is still that of scheme 2.
        EXPECT_EQ(Now(), (Status{false, true, "ВЕРНО!", false, "3 из 5"}));
        EXPECT_EQ(Column0(), QStringList({"", ""}));
        EXPECT_TRUE(Shows(form->Image1, "s3_1.bmp"));
        EXPECT_TRUE(Shows(form->Image2, "s2_2.bmp"));

        PutPicture("s3_2.bmp");
        // Next sets up the scheme that SchemeNo already names and does not advance it, so
        // repeating it gives scheme 3 and skips nothing.
        Next();
        EXPECT_EQ(Now(), (Status{true, false, "Операция:", true, "3 из 5"}));
        EXPECT_TRUE(Shows(form->Image2, "s3_2.bmp"));
        EXPECT_EQ(Column0(), QStringList({"Первый сумматор", "Второй сумматор", "-1"}));
    });
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(LabFlowTest, EveryExitHidesTheWindowAndResetsNothing)
{
    const std::function<void()> exits[] = {
        [&] { form->BitBtn3->Click(); },
        [&] { form->N2->Click(); },
        [&] { form->Handle()->close(); },
    };
    // The same form is shown three times, once for each way out, and x6 is typed afresh each time.
    for (const auto &exit : exits) {
        ShowModalAndRun([&] {
            Type(1, 1, "x6");
            exit();
        });
        EXPECT_FALSE(form->Visible());
        EXPECT_EQ(form->StringGrid1->Cells(1, 1), "x6");
    }
}

} // namespace

namespace {

// Keyboard order at first display: Check, (Next only while enabled), Exit, the
// grid, where Tab then stays and wraps among the answer cells.
TEST_F(LabFlowTest, TabGoesFromTheButtonsIntoTheGridAndStaysThere)
{
    QStringList order;
    QPoint firstCell, lastCell;
    ShowModalAndRun([&] {
        QWidget *window = form->Handle();
        // Three stops are recorded with two Tabs between them. BitBtn2 is disabled at this point
        // and so is passed over.
        for (int i = 0; i < 3; ++i) {
            QWidget *focused = window->focusWidget();
            ASSERT_NE(focused, nullptr);
            order << focused->objectName();
            if (i < 2)
                QTest::keyClick(focused, Qt::Key_Tab);
        }
        firstCell = QPoint(form->StringGrid1->Col(), form->StringGrid1->Row());
        // Five Tabs in the grid: (2,1) (1,2) (2,2), back to (1,1), then (2,1).
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        lastCell = QPoint(form->StringGrid1->Col(), form->StringGrid1->Row());
        order << window->focusWidget()->objectName();
    });
    EXPECT_EQ(order, QStringList({"BitBtn1", "BitBtn3", "StringGrid1", "StringGrid1"}));
    EXPECT_EQ(firstCell, QPoint(1, 1));
    EXPECT_EQ(lastCell, QPoint(2, 1));
}

// Enter on a focused button clicks it; in the grid it opens the in-place
// editor on the current cell, and in the editor it closes it, checking nothing.
TEST_F(LabFlowTest, EnterClicksTheFocusedButtonAndEditsInTheGrid)
{
    bool editorOpened = false, editorClosed = false;
    QStringList textsAfterGridEnter;
    ShowModalAndRun([&] {
        // Keys sent to the QWindow are delivered to whichever widget has the focus, as real
        // keystrokes are; sending them to a widget would bypass that routing.
        QWindow *window = form->Handle()->windowHandle();
        ASSERT_EQ(form->Handle()->focusWidget(), form->BitBtn1->Handle());
        QTest::keyClick(window, Qt::Key_Return); // Check with an empty grid
        ASSERT_EQ(boxes.Texts(), LadderUpTo(1));
        // Offscreen, nothing activates the window again once the box is gone.
        form->Handle()->activateWindow();
        // hasFocus() is true only in the active window, so the editor checks below would fail
        // without this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Handle()));

        StringGridView *grid = form->StringGrid1->View();
        grid->setFocus();
        grid->SetCells(1, 1, QStringLiteral("x6"));
        QTest::keyClick(window, Qt::Key_Return);
        // The selected text shows that the editor opened on the cell's content with all of it
        // selected.
        editorOpened = grid->EditorMode() && grid->InplaceEditor()->hasFocus() &&
                       grid->InplaceEditor()->selectedText() == QStringLiteral("x6");
        // The keypad's Enter is a different key code from Return, so the two presses cover both.
        QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
        editorClosed = !grid->EditorMode() && grid->hasFocus();
        // Copied before Exit is pressed, so that it shows what the two presses in the grid did:
        // the one box from the first check and no more.
        textsAfterGridEnter = boxes.Texts();

        form->BitBtn3->Handle()->setFocus();
        QTest::keyClick(window, Qt::Key_Return); // Exit
        // Checked inside the steps, because ShowModalAndRun closes a window that is still open
        // afterwards and would hide an Exit that did nothing.
        EXPECT_FALSE(form->Visible()) << "Enter on Exit left the window open";
    });
    EXPECT_TRUE(editorOpened);
    EXPECT_TRUE(editorClosed);
    EXPECT_EQ(textsAfterGridEnter, LadderUpTo(1)) << "Enter in the grid checked the answer";
    // Only the Enter on the Check button was counted as a rejection.
    EXPECT_EQ(form->Progress.ErrorCount, 1);
    EXPECT_EQ(form->Progress.SchemeNo, 1);
}

} // namespace
