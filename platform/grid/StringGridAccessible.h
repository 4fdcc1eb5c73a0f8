/*
 * Declares a table interface for the grid and a small interface for each cell. The table belongs
 * to a widget and builds on QAccessibleWidget; a cell has no QObject behind it, so it stores its
 * position and reads the rest from the grid. Clients may hold a cell while the grid shrinks or
 * goes away, so a cell must pass isValid before its text, place or state is taken from the grid.
 * Install has to run before Qt is asked for a grid's interface.
 */
#pragma once
// Assistive technologies see the grid as a table whose children are its
// cells, row by row, heading cells included; a cell's name is its text.
#include <QAccessibleWidget>
#include <QPointer>
#include <map>
#include <utility>

class StringGridView;

// The second base supplies the table queries, which Qt reaches through interface_cast.
class StringGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit StringGridAccessible(StringGridView *grid);
    ~StringGridAccessible() override;

    // Makes Qt build this interface for every StringGridView; idempotent.
    static void Install();

    // An unchecked cast of the widget, used by the other methods without a null test.
    StringGridView *Grid() const;

    void *interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    // Takes screen coordinates; null when no cell lies there.
    QAccessibleInterface *childAt(int x, int y) const override;
    // The current cell, or null while the grid itself lacks the focus.
    QAccessibleInterface *focusChild() const override;

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    // Null outside the grid. The table keeps charge of the cell, so callers must not delete it.
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // The grid selects no whole rows or columns.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Nothing to update: sizes are asked of the grid each time, and cells check their own
    // position.
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    // Cells are registered once so that they keep their identity.
    mutable std::map<std::pair<int, int>, QAccessible::Id> FCells;
};

// One cell, known by its position and not by its content: it reports whatever text stands there
// now.
class StringGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // Column before row, while the table's cellAt takes the row first.
    StringGridCellAccessible(StringGridView *grid, int col, int row) : FGrid(grid), FCol(col), FRow(row) {}

    bool isValid() const override;
    // No QObject stands for a cell; parent leads to the table instead.
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text type) const override;
    // Takes effect only for the value of a cell whose state is editable.
    void setText(QAccessible::Text type, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override { return FCol; }
    int rowIndex() const override { return FRow; }
    // Cells are not merged, so each spans one column and one row.
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    // Turns null when the view is destroyed, which isValid and parent test for.
    QPointer<StringGridView> FGrid;
    int FCol;
    int FRow;
};
