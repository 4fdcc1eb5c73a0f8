// libFuzzer target of the grid reading. Any bytes become a ColCount and twenty
// answer cells; the reading must not crash or touch memory it should not
// (ASan, UBSan), and must give what a scan over Unicode characters gives: the
// design's claim that the byte scan of UTF-8 equals the character scan,
// checked on valid and invalid UTF-8 alike.
#include "lab/core/AnswerReading.h"
#include "lab/core/Verdict.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

using labcore::AnswerTable;
using labcore::ReadingResult;

namespace {

using Cells = std::map<std::pair<int, int>, std::string>;

// UTF-8 to code points; a byte that does not begin a well-formed sequence
// (overlong, surrogate, cut short, stray continuation) becomes U+FFFD.
std::u32string Decode(std::string_view s)
{
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int len = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        ok = ok && cp >= least[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        out += ok ? cp : U'\uFFFD';
        i += ok ? len : 1;
    }
    return out;
}

// The reading rules over characters, from an all-zero table.
ReadingResult Model(AnswerTable &table, int colCount, const Cells &cells)
{
    table = AnswerTable{};
    const int rows = colCount < 0 ? 0 : colCount > 10 ? 10 : colCount;
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= 2; ++col) {
            auto it = cells.find({col, row});
            const std::u32string u = Decode(it == cells.end() ? "" : it->second);
            int slot = 0;
            for (std::size_t i = 0; i < u.size() && slot < 10; ++i) {
                if (u[i] != U'x')
                    continue;
                if (i + 1 == u.size() || u[i + 1] < U'0' || u[i + 1] > U'9')
                    return {true, row, col};
                int value = static_cast<int>(u[i + 1] - U'0');
                table.At(col, row, ++slot) = i > 0 && u[i - 1] == U'-' ? -value : value;
            }
        }
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const int colCount = in.ConsumeBool() ? 3 : in.ConsumeIntegral<int>();
    Cells cells;
    for (int row = 1; row <= 10; ++row)
        for (int col = 1; col <= 2; ++col)
            cells[{col, row}] = in.ConsumeRandomLengthString(size);

    AnswerTable table;
    table.At(1, 1, 1) = 5; // a dirty table: the reading must clear it
    const ReadingResult got = labcore::ReadAnswerCells(table, colCount, [&](int col, int row) {
        if (col < 1 || col > 2 || row < 1 || row > 10)
            __builtin_trap(); // only answer cells of table rows are asked for
        return cells[{col, row}];
    });

    AnswerTable expected;
    const ReadingResult want = Model(expected, colCount, cells);
    if (got.malformed != want.malformed || got.row != want.row || got.column != want.column || !(table == expected))
        __builtin_trap();

    for (int n = 0; n <= 7; ++n)
        (void)labcore::Verdict(static_cast<std::uint8_t>(n), table);
    return 0;
}
