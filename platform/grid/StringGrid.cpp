/*
 * Builds the control on a new StringGridView, coloured clWindow.
 */
#include "platform/grid/StringGrid.h"

TStringGrid::TStringGrid(TWinControl *AParent) : TWinControl(AParent, new StringGridView)
{
    SetColor(clWindow);
}
