#pragma once
// Cell texts for the core tests, standing in for the grid's Cells.
#include "lab/core/AnswerReading.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace labtest {

using Cells = std::map<std::pair<int, int>, std::string>; // (column, row) -> text

inline labcore::CellText Accessor(Cells cells)
{
    return [cells = std::move(cells)](int col, int row) {
        auto it = cells.find({col, row});
        return it == cells.end() ? std::string() : it->second;
    };
}

// The answer cells of element rows 1, 2, ... as {inputs, outputs}.
inline Cells Answers(const std::vector<std::pair<std::string, std::string>> &rows)
{
    Cells cells;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        cells[{1, static_cast<int>(i) + 1}] = rows[i].first;
        cells[{2, static_cast<int>(i) + 1}] = rows[i].second;
    }
    return cells;
}

// Reads the cells as the Check command does (ColCount is always 3).
inline labcore::ReadingResult Read(labcore::AnswerTable &table, Cells cells)
{
    return labcore::ReadAnswerCells(table, 3, Accessor(std::move(cells)));
}

// Slots 1..10 of one side and element row.
inline std::vector<int> SlotsOf(const labcore::AnswerTable &table, int side, int row)
{
    std::vector<int> slots;
    for (int slot = 1; slot <= labcore::AnswerTable::Slots; ++slot)
        slots.push_back(table.At(side, row, slot));
    return slots;
}

// The ten slots holding the given values first, then zeros.
inline std::vector<int> Padded(std::vector<int> values)
{
    values.resize(labcore::AnswerTable::Slots, 0);
    return values;
}

// How many of the 200 slots are not 0.
inline int NonZeroCount(const labcore::AnswerTable &table)
{
    int count = 0;
    for (int side = 1; side <= labcore::AnswerTable::Sides; ++side)
        for (int row = 1; row <= labcore::AnswerTable::Rows; ++row)
            for (int slot = 1; slot <= labcore::AnswerTable::Slots; ++slot)
                count += table.At(side, row, slot) != 0;
    return count;
}

} // namespace labtest
