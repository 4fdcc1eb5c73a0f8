#pragma once
// Exact arithmetic modulo the Mersenne prime 2^61 - 1, without 128-bit
// integers (the 32-bit Windows build has none), and the solution of a square
// linear system over it.
#include <cstdint>
#include <optional>
#include <vector>

namespace labpack {

class PrimeField {
public:
    using Residue = std::uint64_t; // 0 .. Modulus - 1

    static constexpr Residue Modulus = (Residue{1} << 61) - 1;

    static Residue FromInteger(std::int64_t value);
    static Residue Add(Residue a, Residue b);
    static Residue Subtract(Residue a, Residue b);
    static Residue Negate(Residue a) { return Subtract(0, a); }
    static Residue Multiply(Residue a, Residue b);
    // a must not be 0.
    static Residue Inverse(Residue a);

    // Solves matrix * x = rhs, matrix square (rows of rhs.size() entries).
    // nullopt when the matrix is singular.
    using Matrix = std::vector<std::vector<Residue>>;
    static std::optional<std::vector<Residue>> Solve(Matrix matrix, std::vector<Residue> rhs);
};

} // namespace labpack
