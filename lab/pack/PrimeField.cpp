/*
 * Keeps residues in 0..Modulus-1 using only 64-bit words, and builds Gauss-Jordan elimination on
 * them. The arithmetic expects operands already in that range and returns results in it, so equal
 * values compare equal with ==. Solve takes its matrix and right-hand side by value and reduces
 * those copies in place.
 */
#include "lab/pack/PrimeField.h"

#include <utility>

namespace labpack {

namespace {

using Residue = PrimeField::Residue;

constexpr Residue Low31 = (Residue{1} << 31) - 1;
constexpr Residue Low30 = (Residue{1} << 30) - 1;

// x < 2^64 folded once: 2^61 is 1 modulo the prime.
Residue Reduce(Residue x)
{
    // The fold is at most Modulus + 7, so one subtraction is enough; Modulus itself becomes 0.
    Residue folded = (x & PrimeField::Modulus) + (x >> 61);
    return folded >= PrimeField::Modulus ? folded - PrimeField::Modulus : folded;
}

} // namespace

Residue PrimeField::FromInteger(std::int64_t value)
{
    // Adding 1 before negating keeps -2^63 from overflowing: its magnitude 2^63 leaves 4, and the
    // result is Modulus - 4.
    const Residue magnitude = value < 0 ? Residue(-(value + 1)) + 1 : Residue(value);
    const Residue residue = magnitude % Modulus;
    return value < 0 ? Negate(residue) : residue;
}

Residue PrimeField::Add(Residue a, Residue b)
{
    const Residue sum = a + b;
    return sum >= Modulus ? sum - Modulus : sum;
}

Residue PrimeField::Subtract(Residue a, Residue b)
{
    return a >= b ? a - b : a + Modulus - b;
}

// With a = ah 2^31 + al and b likewise: ah bh 2^62 is 2 ah bh, and the
// middle term's bits above 2^30 wrap round to the bottom.
Residue PrimeField::Multiply(Residue a, Residue b)
{
    const Residue ah = a >> 31, al = a & Low31;
    const Residue bh = b >> 31, bl = b & Low31;
    const Residue middle = ah * bl + al * bh;
    // The terms stay below 2^61, 2^32, 2^61 and 2^62, so the sum fits in 64 bits.
    const Residue sum = 2 * ah * bh + (middle >> 30) + ((middle & Low30) << 31) + al * bl;
    return Reduce(sum);
}

Residue PrimeField::Inverse(Residue a)
{
    Residue result = 1;
    // By Fermat's little theorem a^(Modulus-2) is the inverse, built here by repeated squaring.
    for (Residue exponent = Modulus - 2; exponent != 0; exponent >>= 1) {
        if (exponent & 1)
            result = Multiply(result, a);
        a = Multiply(a, a);
    }
    return result;
}

std::optional<std::vector<Residue>> PrimeField::Solve(Matrix matrix, std::vector<Residue> rhs)
{
    const std::size_t n = rhs.size();
    for (std::size_t column = 0; column < n; ++column) {
        std::size_t pivot = column;
        // Arithmetic is exact, so any non-zero pivot serves; none left means singular.
        while (pivot < n && matrix[pivot][column] == 0)
            ++pivot;
        if (pivot == n)
            return std::nullopt;
        std::swap(matrix[pivot], matrix[column]);
        std::swap(rhs[pivot], rhs[column]);
        // A diagram written in signal order gives unit pivots: no inverse to take.
        if (matrix[column][column] != 1) {
            const Residue scale = Inverse(matrix[column][column]);
            for (Residue &entry : matrix[column])
                entry = Multiply(entry, scale);
            rhs[column] = Multiply(rhs[column], scale);
        }
        // Rows above the pivot are cleared too, so rhs ends as the solution without back
        // substitution.
        for (std::size_t row = 0; row < n; ++row) {
            const Residue factor = matrix[row][column];
            if (row == column || factor == 0)
                continue;
            for (std::size_t k = column; k < n; ++k)
                matrix[row][k] = Subtract(matrix[row][k], Multiply(factor, matrix[column][k]));
            rhs[row] = Subtract(rhs[row], Multiply(factor, rhs[column]));
        }
    }
    return rhs;
}

} // namespace labpack
