/*
 * Forwards the grid's properties to the view and keeps no copy, so a value read here is the view's
 * current one. The constructor makes the view and hands it to TWinControl as the handle, which
 * later deletes it.
 */
#pragma once
// The text grid as a control: StringGridView does the painting and the
// keyboard and mouse work, this gives it a place among the controls.
#include "platform/grid/StringGridView.h"
#include "platform/controls/WinControl.h"

class TStringGrid : public TWinControl {
public:
    explicit TStringGrid(TWinControl *AParent);

    // The cast is unchecked and holds because the constructor passes a StringGridView. The handle
    // must still exist, as the forwarding methods use the result without a null test.
    StringGridView *View() const { return static_cast<StringGridView *>(Handle()); }

    int ColCount() const { return View()->ColCount(); }
    void SetColCount(int count) { View()->SetColCount(count); }
    int RowCount() const { return View()->RowCount(); }
    void SetRowCount(int count) { View()->SetRowCount(count); }
    // Column first, then row, unlike the accessible table's cellAt.
    QString Cells(int col, int row) const { return View()->Cells(col, row); }
    void SetCells(int col, int row, const QString &text) { View()->SetCells(col, row, text); }
    int ColWidths(int col) const { return View()->ColWidths(col); }
    void SetColWidths(int col, int width) { View()->SetColWidths(col, width); }
    void SetDefaultRowHeight(int height) { View()->SetDefaultRowHeight(height); }
    bool Ctl3D() const { return View()->Ctl3D(); }
    void SetCtl3D(bool on) { View()->SetCtl3D(on); }
    TGridOptions Options() const { return View()->Options(); }
    void SetOptions(TGridOptions options) { View()->SetOptions(options); }
    int Col() const { return View()->Col(); }
    int Row() const { return View()->Row(); }
};
