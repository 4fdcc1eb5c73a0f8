// libFuzzer target of a typed transfer: any bytes are what a student typed
// for a scheme's asked block. Judging ends in a verdict, never a crash, a
// hang or memory it should not touch; a malformed text is told with a
// message and the place in it; a text that reads prints canonically into
// a text that reads as the same tree and takes the same values (or passes
// the reading's bounds).
#include "lab/pack/Expression.h"
#include "lab/pack/PackReader.h"
#include "lab/pack/RandomResidues.h"
#include "lab/pack/TransferJudge.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace labpack;

namespace {

void Check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

const Pack AskedLoop = ReadPack("fuzz.txt", R"(схема
  операция "o"
  рисунки a.bmp b.bmp
  исходная
    вход x1 @1,2
    сумматор С: x1, -x4 -> x2 @2,2
    звено W1: x2 -> x3 @3,2
    звено Wос: x3 -> x5 @4,2
    звено H: x5 -> x4 @4,3
    выход x5 @5,2
  эквивалентная
    вход x1 @1,2
    звено W ? W1·Wос/(1 + W1·Wос·H): x1 -> x5 @2,2
    выход x5 @3,2
  строки
    W "W"
)");

void CheckRoundTrip(std::string_view text)
{
    Expression expression;
    try {
        expression = ParseExpression(text);
    } catch (const ExpressionError &error) {
        Check(error.Position() >= 1 && error.Position() <= text.size() + 1 && *error.what() != '\0');
        return;
    }
    const std::string printed = Print(expression);
    Expression again;
    try {
        again = ParseExpression(printed);
    } catch (const ExpressionError &error) {
        // Printing spells out "·" and parentheses a reader may leave out:
        // the canonical text may pass the bounds its source kept within.
        const std::string message = error.what();
        Check(message.find("длиннее") != std::string::npos || message.find("скобок внутри скобок") != std::string::npos);
        return;
    }
    Check(Print(again) == printed);
    NameValues values;
    RandomResidues random;
    for (const std::string &name : Names(expression))
        values[name] = random.Next();
    Check(Evaluate(expression, values) == Evaluate(again, values));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const TransferJudgement judgement = JudgeTransfer(AskedLoop.schemes[0], text);
    Check((judgement.verdict == TransferVerdict::Malformed) != judgement.message.empty());
    CheckRoundTrip(text);
    return 0;
}
