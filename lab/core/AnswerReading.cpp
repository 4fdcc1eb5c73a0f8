#include "lab/core/AnswerReading.h"

#include <algorithm>
#include <string_view>

namespace labcore {

namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// One cell into slots 1..10 of (side, row); false at a malformed item.
bool ReadCell(AnswerTable &table, int side, int row, std::string_view text)
{
    int slot = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != 'x')
            continue;
        if (i + 1 >= text.size() || !IsAsciiDigit(text[i + 1]))
            return false;
        std::int32_t value = text[i + 1] - '0';
        if (i > 0 && text[i - 1] == '-')
            value = -value;
        table.At(side, row, slot) = value;
        if (++slot > AnswerTable::Slots)
            break; // the tenth item ends the cell; the rest is not read
    }
    return true;
}

} // namespace

ReadingResult ReadAnswerCells(AnswerTable &table, int colCount, const CellText &cell, int elementRows)
{
    table.Clear();
    const int rows = std::clamp(std::max(colCount, elementRows), 0, AnswerTable::Rows);
    for (int row = 1; row <= rows; ++row) {
        for (int col = 1; col <= AnswerTable::Sides; ++col) {
            const std::string text = cell(col, row);
            if (!ReadCell(table, col, row, text))
                return {true, row, col};
        }
    }
    return {};
}

} // namespace labcore
