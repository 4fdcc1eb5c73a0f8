// Arithmetic modulo 2^61 - 1 against 128-bit products, and the solver.
#include "lab/pack/PrimeField.h"

#include <gtest/gtest.h>

#include <cstdint>

using labpack::PrimeField;
using Residue = PrimeField::Residue;

namespace {

// __extension__ lets pedantic builds accept the non-standard 128-bit type, which holds a full
// product of two residues before it is reduced.
__extension__ typedef unsigned __int128 Wide;

constexpr Residue P = PrimeField::Modulus;

} // namespace

TEST(PrimeField, ProductsAndInversesAgainstWideArithmetic)
{
    // The values sit at the edges of the range: zero, both sides of 2^31, the top bit 2^60 and the
    // two largest residues.
    const Residue values[] = {0, 1, 2, 3, (Residue{1} << 31) - 1, Residue{1} << 31, Residue{1} << 60,
                              P - 2, P - 1, 0x123456789abcdefULL % P, 0x1fedcba987654321ULL % P};
    for (Residue a : values)
        for (Residue b : values) {
            EXPECT_EQ(PrimeField::Multiply(a, b), static_cast<Residue>(Wide(a) * b % P)) << a << " * " << b;
            EXPECT_EQ(PrimeField::Add(a, b), static_cast<Residue>((Wide(a) + b) % P));
            // When a < b the difference has to wrap round the modulus, and adding b back must
            // still return a.
            EXPECT_EQ(PrimeField::Add(PrimeField::Subtract(a, b), b), a);
        }
    for (Residue a : values) {
        if (a != 0) {
            EXPECT_EQ(PrimeField::Multiply(a, PrimeField::Inverse(a)), 1u) << a;
        }
    }
}

TEST(PrimeField, Integers)
{
    EXPECT_EQ(PrimeField::FromInteger(-1), P - 1);
    // -2^63 cannot be negated in 64 bits. Here 2^63 = 4·2^61 leaves 4, so the residue is P - 4.
    EXPECT_EQ(PrimeField::FromInteger(INT64_MIN), P - static_cast<Residue>((Wide(1) << 63) % P));
    EXPECT_EQ(PrimeField::FromInteger(INT64_MAX), static_cast<Residue>(INT64_MAX % P));
}

TEST(PrimeField, SolvesOrFindsSingular)
{
    // 2x + y = 5, x - y = 1: x = 2, y = 1, with the first pivot zero in the order given.
    const auto solution = PrimeField::Solve({{0, 1, 1}, {2, 1, 0}, {1, P - 1, 0}}, {4, 5, 1});
    ASSERT_TRUE(solution.has_value());
    // The third unknown follows from the first row: y + z = 4 with y = 1 gives 3.
    EXPECT_EQ(*solution, (std::vector<Residue>{2, 1, 3}));
    // The second equation is twice the first, so solutions exist but not a single one; that too
    // must give no value.
    EXPECT_FALSE(PrimeField::Solve({{1, 2}, {2, 4}}, {1, 2}).has_value());
}
