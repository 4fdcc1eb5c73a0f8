#pragma once
// The answer in numbers: 2 sides x 10 element rows x 10 slots of
// signed 32-bit values, every index counted from 1. A slot holds a signal
// number, negative for a subtracted signal, 0 when empty (x0 also stores 0).
#include <array>
#include <cstdint>
#include <stdexcept>

namespace labcore {

class AnswerTable {
public:
    static constexpr int Sides = 2;   // 1 inputs (grid column 1), 2 outputs (grid column 2)
    static constexpr int Rows = 10;   // element rows, the grid rows of the same number
    static constexpr int Slots = 10;  // items of one cell, in the order they stand in the text

    static constexpr bool InRange(int side, int row, int slot)
    {
        return side >= 1 && side <= Sides && row >= 1 && row <= Rows && slot >= 1 && slot <= Slots;
    }

    // Throws std::out_of_range for an index outside its range.
    std::int32_t At(int side, int row, int slot) const { return FSlots[Index(side, row, slot)]; }
    std::int32_t &At(int side, int row, int slot) { return FSlots[Index(side, row, slot)]; }

    // All 200 slots to 0, as at program start.
    void Clear() { FSlots.fill(0); }

    bool operator==(const AnswerTable &) const = default;

private:
    static std::size_t Index(int side, int row, int slot)
    {
        if (!InRange(side, row, slot))
            throw std::out_of_range("AnswerTable index out of range");
        return static_cast<std::size_t>(((side - 1) * Rows + (row - 1)) * Slots + (slot - 1));
    }

    std::array<std::int32_t, Sides * Rows * Slots> FSlots{};
};

} // namespace labcore
