/*
 * Answers accessibility queries from the live grid: counts, texts, selection and positions are
 * read from the view at each call. Install registers a factory through which Qt makes the table
 * interface; the table then creates a cell interface the first time cellAt is asked for it and
 * hands out the same one afterwards. Children are numbered row by row, and child and indexOfChild
 * must keep to the same numbering. Cells reach back to the table through their parent.
 */
#include "platform/grid/StringGridAccessible.h"

#include "platform/grid/StringGridView.h"

namespace {

// Null for other classes lets Qt go on to its other factories; the cast below rests on the name
// matching.
QAccessibleInterface *CreateForGrid(const QString &className, QObject *object)
{
    if (className == QLatin1String(StringGridView::staticMetaObject.className()))
        return new StringGridAccessible(static_cast<StringGridView *>(object));
    return nullptr;
}

} // namespace

void StringGridAccessible::Install()
{
    // A static local is initialised once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(CreateForGrid);
        return true;
    }();
    (void)installed;
}

StringGridAccessible::StringGridAccessible(StringGridView *grid) : QAccessibleWidget(grid, QAccessible::Table) {}

StringGridAccessible::~StringGridAccessible()
{
    // Cells are registered with Qt, which would otherwise keep them after the table has gone.
    for (const auto &[cell, id] : FCells)
        QAccessible::deleteAccessibleInterface(id);
}

StringGridView *StringGridAccessible::Grid() const { return static_cast<StringGridView *>(widget()); }

void *StringGridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast picks the right base before the type is lost to void *; with two bases their
    // addresses differ.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

int StringGridAccessible::columnCount() const { return Grid()->ColCount(); }
int StringGridAccessible::rowCount() const { return Grid()->RowCount(); }
int StringGridAccessible::childCount() const { return columnCount() * rowCount(); }

QAccessibleInterface *StringGridAccessible::child(int index) const
{
    // Also guards the division below: with no columns childCount is 0 and every index is turned
    // away.
    if (index < 0 || index >= childCount())
        return nullptr;
    // With 5 columns, index 12 is row 2, column 2.
    return cellAt(index / columnCount(), index % columnCount());
}

int StringGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    auto *cell = const_cast<QAccessibleInterface *>(child)->tableCellInterface();
    // Refuses interfaces that are no cells and cells of another grid.
    if (!cell || child->parent() != this)
        return -1;
    // The reverse of child: row 2, column 2 of 5 gives 12.
    return cell->rowIndex() * columnCount() + cell->columnIndex();
}

QAccessibleInterface *StringGridAccessible::childAt(int x, int y) const
{
    // Qt passes screen coordinates, while CellRect is compared in those of the viewport.
    const QPoint pos = Grid()->viewport()->mapFromGlobal(QPoint(x, y));
    for (int row = 0; row < rowCount(); ++row)
        for (int col = 0; col < columnCount(); ++col)
            if (Grid()->CellRect(col, row).contains(pos))
                return cellAt(row, col);
    return nullptr;
}

QAccessibleInterface *StringGridAccessible::focusChild() const
{
    return Grid()->hasFocus() ? cellAt(Grid()->Row(), Grid()->Col()) : nullptr;
}

QAccessibleInterface *StringGridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    // The key is column first, the reverse of the arguments.
    auto [it, added] = FCells.try_emplace({column, row}, QAccessible::Id());
    // Registering hands the new cell to Qt's cache; only the id is kept here.
    if (added)
        it->second = QAccessible::registerAccessibleInterface(new StringGridCellAccessible(Grid(), column, row));
    return QAccessible::accessibleInterface(it->second);
}

int StringGridAccessible::selectedCellCount() const
{
    const TGridRect sel = Grid()->Selection();
    // Both ends are included: columns 1 to 3 in row 2 alone make 3 * 1 = 3 cells.
    return (sel.Right - sel.Left + 1) * (sel.Bottom - sel.Top + 1);
}

QList<QAccessibleInterface *> StringGridAccessible::selectedCells() const
{
    const TGridRect sel = Grid()->Selection();
    QList<QAccessibleInterface *> cells;
    for (int row = sel.Top; row <= sel.Bottom; ++row)
        for (int col = sel.Left; col <= sel.Right; ++col)
            cells.append(cellAt(row, col));
    return cells;
}

// Row 0 and column 0 serve as the headings, whatever the number of fixed rows and columns.
QString StringGridAccessible::columnDescription(int column) const { return Grid()->Cells(column, 0); }
QString StringGridAccessible::rowDescription(int row) const { return Grid()->Cells(0, row); }

// ---- cells ------------------------------------------------------------------

bool StringGridCellAccessible::isValid() const
{
    // A cell stays registered when the grid shrinks; it turns invalid then, and valid again if the
    // grid grows back over it.
    return FGrid && FCol < FGrid->ColCount() && FRow < FGrid->RowCount();
}

QAccessibleInterface *StringGridCellAccessible::parent() const
{
    return FGrid ? QAccessible::queryAccessibleInterface(FGrid.data()) : nullptr;
}

QString StringGridCellAccessible::text(QAccessible::Text type) const
{
    if (!isValid() || (type != QAccessible::Name && type != QAccessible::Value))
        return {};
    return FGrid->Cells(FCol, FRow);
}

void StringGridCellAccessible::setText(QAccessible::Text type, const QString &text)
{
    // An invalid cell is never editable, so this also covers a grid that has gone.
    if (type == QAccessible::Value && state().editable)
        FGrid->SetCells(FCol, FRow, text);
}

QRect StringGridCellAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect cell = FGrid->CellRect(FCol, FRow);
    // A null rectangle is passed on as such instead of being moved to a screen position.
    return cell.isNull() ? QRect() : QRect(FGrid->viewport()->mapToGlobal(cell.topLeft()), cell.size());
}

QAccessible::Role StringGridCellAccessible::role() const
{
    // Rows are tested first, so a corner cell both fixed ways is a column header.
    if (isValid() && FRow < FGrid->FixedRows())
        return QAccessible::ColumnHeader;
    if (isValid() && FCol < FGrid->FixedCols())
        return QAccessible::RowHeader;
    return QAccessible::Cell;
}

QAccessible::State StringGridCellAccessible::state() const
{
    QAccessible::State state;
    // Returns before the grid is touched, as it may no longer exist.
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const bool fixed = FCol < FGrid->FixedCols() || FRow < FGrid->FixedRows();
    state.selectable = !fixed;
    state.selected = isSelected();
    state.focusable = !fixed;
    state.focused = FGrid->hasFocus() && FCol == FGrid->Col() && FRow == FGrid->Row();
    state.editable = !fixed && (FGrid->Options() & GridOption::goEditing);
    state.invisible = FGrid->CellRect(FCol, FRow).isNull();
    return state;
}

void *StringGridCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this) : nullptr;
}

bool StringGridCellAccessible::isSelected() const
{
    // Heading cells do not count as selected, even if the selection were to span them.
    if (!isValid() || FCol < FGrid->FixedCols() || FRow < FGrid->FixedRows())
        return false;
    const TGridRect sel = FGrid->Selection();
    return FCol >= sel.Left && FCol <= sel.Right && FRow >= sel.Top && FRow <= sel.Bottom;
}

QList<QAccessibleInterface *> StringGridCellAccessible::columnHeaderCells() const
{
    QAccessibleTableInterface *grid = isValid() ? parent()->tableInterface() : nullptr;
    QList<QAccessibleInterface *> headers;
    // Stops at once without a table; a heading cell does not list itself among its headers.
    for (int row = 0; grid && row < FGrid->FixedRows(); ++row)
        if (row != FRow)
            headers.append(grid->cellAt(row, FCol));
    return headers;
}

QList<QAccessibleInterface *> StringGridCellAccessible::rowHeaderCells() const
{
    QAccessibleTableInterface *grid = isValid() ? parent()->tableInterface() : nullptr;
    QList<QAccessibleInterface *> headers;
    for (int col = 0; grid && col < FGrid->FixedCols(); ++col)
        if (col != FCol)
            headers.append(grid->cellAt(FRow, col));
    return headers;
}
