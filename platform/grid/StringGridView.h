#pragma once
// A grid of text cells painted by us in the classic look: heading (fixed)
// cells in button face, the others in window colour, 1-pixel grid lines,
// an optional 3-D edge, an in-place editor and a rectangular selection.
// TStringGrid adapts it to the control classes; it knows nothing of them.
#include <QAbstractScrollArea>
#include <QFlags>
#include <QRect>
#include <QString>
#include <vector>

class QLineEdit;
class QPainter;

enum class GridOption {
    goFixedVertLine = 0x01, // lines between heading cells, left to right
    goFixedHorzLine = 0x02, // lines between heading cells, top to bottom
    goVertLine = 0x04,      // lines between the other cells, left to right
    goHorzLine = 0x08,      // lines between the other cells, top to bottom
    goRangeSelect = 0x10,   // Shift+arrows and dragging select a rectangle
    goEditing = 0x20,       // cells outside the headings are edited in place
    goTabs = 0x40,          // Tab and Shift+Tab move between cells
};
Q_DECLARE_FLAGS(TGridOptions, GridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridOptions)

// A rectangle of cells by column and row, both corners included.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TGridRect &) const = default;
};

class StringGridView : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int DefaultColWidth = 64;
    static constexpr int InitialRowHeight = 24;

    explicit StringGridView(QWidget *parent = nullptr);

    int ColCount() const { return FColCount; }
    void SetColCount(int count);
    int RowCount() const { return FRowCount; }
    void SetRowCount(int count);
    int FixedCols() const { return FFixedCols; }
    int FixedRows() const { return FFixedRows; }

    // Cells outside the grid read as empty; writes to them are ignored.
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString &text);

    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    void SetDefaultRowHeight(int height);

    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool on);
    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions options);

    // The current cell, never a heading cell.
    int Col() const { return FCurrent.x(); }
    int Row() const { return FCurrent.y(); }
    void SetCol(int col) { MoveCurrent(QPoint(col, Row()), false); }
    void SetRow(int row) { MoveCurrent(QPoint(Col(), row), false); }
    TGridRect Selection() const;

    // The first scrollable column and row on show.
    int LeftCol() const { return FLeftCol; }
    int TopRow() const { return FTopRow; }

    bool EditorMode() const;
    QLineEdit *InplaceEditor() const { return FEditor; }

    // The cell's rectangle in the viewport's coordinates, empty when it is
    // scrolled out of sight or outside the grid.
    QRect CellRect(int col, int row) const;
    int BorderWidth() const { return FCtl3D ? 2 : 1; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    bool IsFixed(int col, int row) const { return col < FFixedCols || row < FFixedRows; }
    bool HasFocusWithin() const;
    QPoint ClampToCells(QPoint cell) const;
    QPoint CellAt(QPoint viewportPos) const;
    int ColumnX(int col) const;
    int RowY(int row) const;
    int FixedWidth() const;
    int FixedHeight() const;

    // Moves the current cell; with extend the anchor stays, which grows the
    // selection, otherwise the selection shrinks to the current cell.
    void MoveCurrent(QPoint cell, bool extend);
    bool HandleNavigationKey(int key, Qt::KeyboardModifiers modifiers);
    void MoveByTab(bool forward);
    int VisibleScrollableRows() const;

    void ShowEditor(const QString &text, bool selectAll);
    void HideEditor();
    void CancelEditor();
    void PlaceEditor();
    void OnEditorTextEdited(const QString &text);

    void PaintBorder();
    void PaintCell(QPainter &painter, int col, int row, QRect rect);
    void UpdateScrollBars();
    void Relayout();
    void KeepInsideAfterResize();
    void ScrollIntoView(QPoint cell);

    int FColCount = 5;
    int FRowCount = 5;
    int FFixedCols = 1;
    int FFixedRows = 1;
    int FRowHeight = InitialRowHeight;
    std::vector<int> FColWidths;
    std::vector<QString> FCells; // row by row, FColCount to a row
    bool FCtl3D = true;
    TGridOptions FOptions = TGridOptions(GridOption::goFixedVertLine) | GridOption::goFixedHorzLine
                            | GridOption::goVertLine | GridOption::goHorzLine | GridOption::goRangeSelect;
    QPoint FCurrent{1, 1};
    QPoint FAnchor{1, 1};
    int FLeftCol = 1;
    int FTopRow = 1;
    bool FSelecting = false;
    QLineEdit *FEditor = nullptr;
    QPoint FEditCell{-1, -1};
    QString FTextBeforeEdit;
};
