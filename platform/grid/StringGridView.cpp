#include "platform/grid/StringGridView.h"

#include "platform/base/Colors.h"
#include "platform/controls/Edges.h"
#include "platform/base/Exception.h"
#include "platform/grid/StringGridAccessible.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

// Geometry. The border (2 pixels with Ctl3D, else 1) takes the widget's
// outer edge; scroll bars and the cells lie inside it, and the first cell
// starts at the inner edge of the border, the viewport's (0, 0). A column of
// width w covers w pixels and is followed by its 1-pixel line to the right;
// a row of height h covers h pixels and its 1-pixel line below. So column c
// starts at the sum of (width + 1) of the columns before it on show.
//
// The cells fit when the last cell's right (bottom) edge is inside the
// viewport; its trailing line may be cut off. A 336 × 170 grid with columns
// 141, 93 and 96 fits exactly either way: 141 + 1 + 93 + 1 + 96 = 332 pixels
// of cells inside 336 − 2 × 2 = 332 with Ctl3D, inside 334 without (where the
// last line shows too); so neither look shows a scroll bar.
//
// Scrolling moves by whole columns and rows: the scroll bars count the
// scrollable columns (rows) hidden to the left of (above) the view.

namespace {

constexpr int LineWidth = 1;

QColor Colour(const TColor &colour) { return colour.ToQColor(); }

bool IsPrintable(const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

} // namespace

StringGridView::StringGridView(QWidget *parent) : QAbstractScrollArea(parent)
{
    StringGridAccessible::Install();
    FColWidths.assign(FColCount, DefaultColWidth);
    FCells.resize(static_cast<size_t>(FColCount * FRowCount));
    // A plain box frame of the border's width makes room for the border,
    // outside the scroll bars; the border itself is painted by PaintBorder.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setLineWidth(BorderWidth());
    viewport()->setAutoFillBackground(false);
    // The cells and the fill beneath them cover the whole view, and the
    // border, the scroll bars and the corner between them the rest: what
    // lies under the grid is never painted for nothing.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);

    FEditor = new QLineEdit(viewport());
    FEditor->setFrame(false);
    // Top-aligned with one pixel above, the typed text stands where the
    // painted text of the cell does.
    FEditor->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FEditor->setTextMargins(0, 1, 0, 0);
    FEditor->hide();
    FEditor->installEventFilter(this);
    connect(FEditor, &QLineEdit::textEdited, this, &StringGridView::OnEditorTextEdited);
    UpdateScrollBars();
}

// ---- contents ---------------------------------------------------------------

void StringGridView::SetColCount(int count)
{
    if (count <= FFixedCols)
        throw Exception(QStringLiteral("Fixed column count must be less than column count"));
    if (count == FColCount)
        return;
    std::vector<QString> cells(static_cast<size_t>(count * FRowCount));
    const int kept = std::min(count, FColCount);
    for (int row = 0; row < FRowCount; ++row)
        for (int col = 0; col < kept; ++col)
            cells[static_cast<size_t>(row * count + col)] = std::move(FCells[static_cast<size_t>(row * FColCount + col)]);
    FCells = std::move(cells);
    FColWidths.resize(static_cast<size_t>(count), DefaultColWidth);
    FColCount = count;
    KeepInsideAfterResize();
}

void StringGridView::SetRowCount(int count)
{
    if (count <= FFixedRows)
        throw Exception(QStringLiteral("Fixed row count must be less than row count"));
    if (count == FRowCount)
        return;
    FCells.resize(static_cast<size_t>(FColCount * count));
    FRowCount = count;
    KeepInsideAfterResize();
}

void StringGridView::KeepInsideAfterResize()
{
    if (FEditCell.x() >= FColCount || FEditCell.y() >= FRowCount)
        HideEditor();
    FAnchor = ClampToCells(FAnchor);
    FCurrent = ClampToCells(FCurrent);
    Relayout();
}

void StringGridView::Relayout()
{
    UpdateScrollBars();
    PlaceEditor();
    viewport()->update();
}

QString StringGridView::Cells(int col, int row) const
{
    if (col < 0 || row < 0 || col >= FColCount || row >= FRowCount)
        return {};
    return FCells[static_cast<size_t>(row * FColCount + col)];
}

void StringGridView::SetCells(int col, int row, const QString &text)
{
    if (col < 0 || row < 0 || col >= FColCount || row >= FRowCount)
        return;
    FCells[static_cast<size_t>(row * FColCount + col)] = text;
    if (QPoint(col, row) == FEditCell && FEditor->text() != text)
        FEditor->setText(text);
    viewport()->update(CellRect(col, row));
}

int StringGridView::ColWidths(int col) const
{
    return col >= 0 && col < FColCount ? FColWidths[static_cast<size_t>(col)] : 0;
}

void StringGridView::SetColWidths(int col, int width)
{
    if (col < 0 || col >= FColCount)
        return;
    FColWidths[static_cast<size_t>(col)] = std::max(0, width);
    Relayout();
}

void StringGridView::SetDefaultRowHeight(int height)
{
    FRowHeight = std::max(0, height);
    Relayout();
}

void StringGridView::SetCtl3D(bool on)
{
    if (on == FCtl3D)
        return;
    FCtl3D = on;
    setLineWidth(BorderWidth());
    update();
    viewport()->update();
}

void StringGridView::SetOptions(TGridOptions options)
{
    FOptions = options;
    if (!(options & GridOption::goEditing))
        HideEditor();
    if (!(options & GridOption::goRangeSelect))
        FAnchor = FCurrent;
    viewport()->update();
}

TGridRect StringGridView::Selection() const
{
    return {std::min(FAnchor.x(), FCurrent.x()), std::min(FAnchor.y(), FCurrent.y()),
            std::max(FAnchor.x(), FCurrent.x()), std::max(FAnchor.y(), FCurrent.y())};
}

bool StringGridView::EditorMode() const { return FEditCell.x() >= 0; }

// ---- geometry ---------------------------------------------------------------

QPoint StringGridView::ClampToCells(QPoint cell) const
{
    return {std::clamp(cell.x(), FFixedCols, FColCount - 1), std::clamp(cell.y(), FFixedRows, FRowCount - 1)};
}

int StringGridView::FixedWidth() const
{
    int width = 0;
    for (int col = 0; col < FFixedCols; ++col)
        width += ColWidths(col) + LineWidth;
    return width;
}

int StringGridView::FixedHeight() const { return FFixedRows * (FRowHeight + LineWidth); }

int StringGridView::ColumnX(int col) const
{
    if (col < 0 || col >= FColCount || (col >= FFixedCols && col < FLeftCol))
        return -1;
    int x = col < FFixedCols ? 0 : FixedWidth();
    for (int c = col < FFixedCols ? 0 : FLeftCol; c < col; ++c)
        x += ColWidths(c) + LineWidth;
    return x;
}

int StringGridView::RowY(int row) const
{
    if (row < 0 || row >= FRowCount || (row >= FFixedRows && row < FTopRow))
        return -1;
    if (row < FFixedRows)
        return row * (FRowHeight + LineWidth);
    return FixedHeight() + (row - FTopRow) * (FRowHeight + LineWidth);
}

QRect StringGridView::CellRect(int col, int row) const
{
    const int x = ColumnX(col);
    const int y = RowY(row);
    if (x < 0 || y < 0)
        return {};
    return QRect(x, y, ColWidths(col), FRowHeight);
}

QPoint StringGridView::CellAt(QPoint pos) const
{
    QPoint cell(-1, -1);
    for (int col = 0; col < FColCount && cell.x() < 0; ++col) {
        const int x = ColumnX(col);
        if (x >= 0 && pos.x() >= x && pos.x() < x + ColWidths(col) + LineWidth)
            cell.setX(col);
    }
    for (int row = 0; row < FRowCount && cell.y() < 0; ++row) {
        const int y = RowY(row);
        if (y >= 0 && pos.y() >= y && pos.y() < y + FRowHeight + LineWidth)
            cell.setY(row);
    }
    return cell.x() < 0 || cell.y() < 0 ? QPoint(-1, -1) : cell;
}

int StringGridView::VisibleScrollableRows() const
{
    const int room = viewport()->height() - FixedHeight() + LineWidth;
    return std::max(1, room / (FRowHeight + LineWidth));
}

void StringGridView::UpdateScrollBars()
{
    // The first column (row) from which the rest fits: no scrolling past it.
    auto lastStart = [](int first, int count, int room, auto size) {
        int start = count - 1;
        int used = size(start);
        while (start > first && used + LineWidth + size(start - 1) <= room)
            used += LineWidth + size(--start);
        return start;
    };
    const int colRoom = viewport()->width() - FixedWidth();
    const int rowRoom = viewport()->height() - FixedHeight();
    const int maxLeft = lastStart(FFixedCols, FColCount, colRoom, [this](int c) { return ColWidths(c); });
    const int maxTop = lastStart(FFixedRows, FRowCount, rowRoom, [this](int) { return FRowHeight; });

    horizontalScrollBar()->setRange(0, maxLeft - FFixedCols);
    horizontalScrollBar()->setPageStep(1);
    verticalScrollBar()->setRange(0, maxTop - FFixedRows);
    verticalScrollBar()->setPageStep(VisibleScrollableRows());
    FLeftCol = FFixedCols + horizontalScrollBar()->value();
    FTopRow = FFixedRows + verticalScrollBar()->value();
}

void StringGridView::scrollContentsBy(int, int)
{
    FLeftCol = FFixedCols + horizontalScrollBar()->value();
    FTopRow = FFixedRows + verticalScrollBar()->value();
    PlaceEditor();
    viewport()->update();
}

void StringGridView::ScrollIntoView(QPoint cell)
{
    auto reveal = [](QScrollBar *bar, int first, int target, int start, auto fits) {
        if (target < start)
            start = target;
        while (start < target && !fits(start))
            ++start;
        bar->setValue(start - first);
    };
    reveal(horizontalScrollBar(), FFixedCols, cell.x(), FLeftCol, [&](int start) {
        int right = FixedWidth();
        for (int c = start; c <= cell.x(); ++c)
            right += ColWidths(c) + LineWidth;
        return right - LineWidth <= viewport()->width();
    });
    reveal(verticalScrollBar(), FFixedRows, cell.y(), FTopRow, [&](int start) {
        return FixedHeight() + (cell.y() - start + 1) * (FRowHeight + LineWidth) - LineWidth <= viewport()->height();
    });
}

void StringGridView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    PlaceEditor();
}

// ---- painting ---------------------------------------------------------------

bool StringGridView::HasFocusWithin() const { return hasFocus() || FEditor->hasFocus(); }

bool StringGridView::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
        // The border and the corner between the scroll bars are ours, not the style's.
        PaintBorder();
        return true;
    case QEvent::KeyPress: {
        // Tab belongs to the grid while goTabs is set: it never leaves it.
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (FOptions & GridOption::goTabs)) {
            keyPressEvent(key);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QAbstractScrollArea::event(event);
}

void StringGridView::PaintBorder()
{
    QPainter painter(this);
    const QRect outer = rect();
    // Edges as 1-pixel fills, which cost far less than stroked lines.
    if (FCtl3D) {
        // Sunken edge: shadow above and left, highlight below and right,
        // and inside it the dark frame against the lighter face.
        DrawEdge(painter, outer, clBtnShadow, clBtnHighlight);
        DrawEdge(painter, outer.adjusted(1, 1, -1, -1), clWindowFrame, clBtnFace);
    } else {
        DrawEdge(painter, outer, clWindowFrame, clWindowFrame);
    }
    if (horizontalScrollBar()->isVisible() && verticalScrollBar()->isVisible()) {
        const QRect corner(verticalScrollBar()->geometry().left(), horizontalScrollBar()->geometry().top(),
                           verticalScrollBar()->width(), horizontalScrollBar()->height());
        painter.fillRect(corner, Colour(clBtnFace));
    }
}

void StringGridView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Colour(clWindow));
    painter.setFont(font());
    const QRect view = viewport()->rect();
    for (int row = 0; row < FRowCount; ++row) {
        if (RowY(row) < 0 || RowY(row) >= view.height())
            continue;
        for (int col = 0; col < FColCount; ++col) {
            const QRect rect = CellRect(col, row);
            if (!rect.isNull() && rect.left() < view.width())
                PaintCell(painter, col, row, rect);
        }
    }
}

void StringGridView::PaintCell(QPainter &painter, int col, int row, QRect rect)
{
    const bool fixed = IsFixed(col, row);
    const TGridRect sel = Selection();
    const bool inSelection = col >= sel.Left && col <= sel.Right && row >= sel.Top && row <= sel.Bottom;
    // The focused current cell shows a focus rectangle instead of the
    // selection colours; without the focus every selected cell is highlighted.
    const bool focusCell = QPoint(col, row) == FCurrent && HasFocusWithin();
    const bool highlighted = !fixed && inSelection && !focusCell;

    painter.fillRect(rect, Colour(fixed ? clBtnFace : highlighted ? clHighlight : clWindow));

    const bool vertLine = fixed ? bool(FOptions & GridOption::goFixedVertLine) : bool(FOptions & GridOption::goVertLine);
    const bool horzLine = fixed ? bool(FOptions & GridOption::goFixedHorzLine) : bool(FOptions & GridOption::goHorzLine);
    const QColor lineColour = Colour(fixed ? clBlack : clSilver);
    if (vertLine)
        painter.fillRect(QRect(rect.right() + 1, rect.top(), LineWidth, rect.height() + LineWidth), lineColour);
    if (horzLine)
        painter.fillRect(QRect(rect.left(), rect.bottom() + 1, rect.width() + LineWidth, LineWidth), lineColour);

    if (fixed && FCtl3D) {
        painter.setPen(Colour(clBtnHighlight));
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
        painter.setPen(Colour(clBtnShadow));
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        painter.drawLine(rect.topRight(), rect.bottomRight());
    }

    const QString text = Cells(col, row);
    if (!text.isEmpty()) {
        const QColor ink = Colour(highlighted ? clHighlightText : clWindowText);
        painter.setClipRect(rect);
        painter.setPen(ink);
        // One line: line breaks show as blanks.
        QString line = text;
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        painter.drawText(QPointF(rect.left() + 2, rect.top() + 2 + QFontMetricsF(painter.font()).ascent()), line);
        painter.setClipping(false);
    }

    if (focusCell) {
        QPen pen(Colour(clWindowText), 1, Qt::CustomDashLine);
        pen.setDashPattern({1, 1});
        painter.setPen(pen);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

// ---- moving and selecting ---------------------------------------------------

void StringGridView::MoveCurrent(QPoint cell, bool extend)
{
    cell = ClampToCells(cell);
    if (cell != FCurrent)
        HideEditor();
    FCurrent = cell;
    if (!extend || !(FOptions & GridOption::goRangeSelect))
        FAnchor = cell;
    ScrollIntoView(cell);
    viewport()->update();
}

void StringGridView::MoveByTab(bool forward)
{
    const int cols = FColCount - FFixedCols;
    const int cells = cols * (FRowCount - FFixedRows);
    const int index = (FCurrent.y() - FFixedRows) * cols + (FCurrent.x() - FFixedCols);
    const int next = (index + (forward ? 1 : cells - 1)) % cells;
    MoveCurrent(QPoint(FFixedCols + next % cols, FFixedRows + next / cols), false);
}

// Arrows move one cell, PageUp/PageDown a view of rows, Home/End to the
// row's first/last cell (with Ctrl the grid's); Shift keeps the anchor.
bool StringGridView::HandleNavigationKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    QPoint target = FCurrent;
    switch (key) {
    case Qt::Key_Left: target.rx() -= 1; break;
    case Qt::Key_Right: target.rx() += 1; break;
    case Qt::Key_Up: target.ry() -= 1; break;
    case Qt::Key_Down: target.ry() += 1; break;
    case Qt::Key_PageUp: target.ry() -= VisibleScrollableRows(); break;
    case Qt::Key_PageDown: target.ry() += VisibleScrollableRows(); break;
    case Qt::Key_Home:
        target.setX(FFixedCols);
        if (ctrl)
            target.setY(FFixedRows);
        break;
    case Qt::Key_End:
        target.setX(FColCount - 1);
        if (ctrl)
            target.setY(FRowCount - 1);
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!(FOptions & GridOption::goTabs))
            return false;
        MoveByTab(key == Qt::Key_Tab && !shift);
        return true;
    default:
        return false;
    }
    MoveCurrent(target, shift);
    return true;
}

void StringGridView::keyPressEvent(QKeyEvent *event)
{
    if (HandleNavigationKey(event->key(), event->modifiers()))
        return;
    const bool editing = bool(FOptions & GridOption::goEditing);
    if (editing && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_F2)) {
        ShowEditor(Cells(Col(), Row()), true);
        return;
    }
    if (editing && IsPrintable(event)) {
        ShowEditor(event->text(), false);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void StringGridView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    const QPoint cell = CellAt(event->position().toPoint());
    if (cell.x() < 0 || IsFixed(cell.x(), cell.y()))
        return;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (cell == FCurrent && !shift && (FOptions & GridOption::goEditing)) {
        ShowEditor(Cells(cell.x(), cell.y()), true);
        return;
    }
    MoveCurrent(cell, shift);
    FSelecting = bool(FOptions & GridOption::goRangeSelect);
}

void StringGridView::mouseMoveEvent(QMouseEvent *event)
{
    if (!FSelecting || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint cell = CellAt(event->position().toPoint());
    if (cell.x() >= 0 && cell != FCurrent)
        MoveCurrent(cell, true);
}

void StringGridView::mouseReleaseEvent(QMouseEvent *) { FSelecting = false; }

void StringGridView::focusInEvent(QFocusEvent *event)
{
    if (EditorMode())
        FEditor->setFocus(event->reason());
    viewport()->update();
}

void StringGridView::focusOutEvent(QFocusEvent *) { viewport()->update(); }

// ---- the in-place editor ----------------------------------------------------
//
// The editor's text is the cell's text at every change, so a reader of Cells
// sees what is typed before the editor closes. Escape closes it and puts back
// the text the cell had when it opened; every other way of closing keeps the
// typed text.

void StringGridView::ShowEditor(const QString &text, bool selectAll)
{
    if (!(FOptions & GridOption::goEditing) || IsFixed(Col(), Row()))
        return;
    if (!EditorMode())
        FTextBeforeEdit = Cells(Col(), Row());
    FEditCell = FCurrent;
    FAnchor = FCurrent;
    SetCells(Col(), Row(), text);
    FEditor->setText(text);
    if (selectAll)
        FEditor->selectAll();
    else
        FEditor->end(false);
    PlaceEditor();
    FEditor->setFocus(Qt::OtherFocusReason);
    viewport()->update();
}

void StringGridView::HideEditor()
{
    if (!EditorMode())
        return;
    const bool hadFocus = FEditor->hasFocus();
    FEditCell = QPoint(-1, -1);
    FEditor->hide();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    viewport()->update();
}

void StringGridView::CancelEditor()
{
    const QPoint cell = FEditCell;
    HideEditor();
    SetCells(cell.x(), cell.y(), FTextBeforeEdit);
}

void StringGridView::PlaceEditor()
{
    if (!EditorMode())
        return;
    const QRect rect = CellRect(FEditCell.x(), FEditCell.y());
    if (rect.isNull()) {
        FEditor->hide();
        return;
    }
    FEditor->setGeometry(rect);
    FEditor->show();
}

void StringGridView::OnEditorTextEdited(const QString &text)
{
    if (EditorMode())
        SetCells(FEditCell.x(), FEditCell.y(), text);
}

bool StringGridView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != FEditor || event->type() != QEvent::KeyPress)
        return QAbstractScrollArea::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Escape:
        CancelEditor();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        HideEditor();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // Left and Right move the caret; at the edge of the text they move on
        // to the next cell.
        const bool atEdge = !FEditor->hasSelectedText()
                            && FEditor->cursorPosition() == (key->key() == Qt::Key_Left ? 0 : FEditor->text().size());
        return atEdge && HandleNavigationKey(key->key(), key->modifiers());
    }
    case Qt::Key_Home:
    case Qt::Key_End:
        return false;
    default:
        return HandleNavigationKey(key->key(), key->modifiers());
    }
}
