#pragma once
// Reading the answer cells into the AnswerTable (what AnalizCellSG does),
// with the table cleared first: the verdict judges what the grid shows now.
#include "lab/core/AnswerTable.h"

#include <functional>
#include <string>

namespace labcore {

// The text of the grid cell at (column, row), UTF-8; a row the grid does not
// have reads as "".
using CellText = std::function<std::string(int col, int row)>;

struct ReadingResult {
    bool malformed = false; // the reading stopped at a malformed item
    int row = 0;            // its element row, 1..10 (0 when not malformed)
    int column = 0;         // its column: 1 inputs, 2 outputs (0 when not malformed)
};

// Clears all 200 slots, then visits element rows 1..colCount (colCount is the
// grid's ColCount, always 3), or 1..elementRows when the grid has more element
// rows than that (a pack's scheme of up to 10); rows beyond the table's 10 are
// not visited. In each row column 1, then column 2. In a cell, each "x"
// (0x78) begins an item whose value is the one ASCII digit after it, negated
// when the byte before the "x" is "-"; at most ten items per cell. Any other byte after an "x", or the end
// of the text, is a malformed item: the reading stops there for the whole grid
// and the result names its row and column; what was stored before it stays.
// The scan is over bytes: every byte of a multi-byte UTF-8 character is 0x80
// or above, so it equals the character scan, and invalid UTF-8 is just bytes.
ReadingResult ReadAnswerCells(AnswerTable &table, int colCount, const CellText &cell, int elementRows = 0);

} // namespace labcore
