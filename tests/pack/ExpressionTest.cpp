// Transfers as expressions: what the notation reads and how it prints, what
// it refuses and where, which forms are equal, and a block line of a pack
// holding one (its faults are broken packs in tests/pack/fixtures/broken/).
#include "lab/pack/Expression.h"
#include "lab/pack/RandomResidues.h"

#include "tests/pack/PackTexts.h"

#include <gtest/gtest.h>

#include <string>

using namespace labpack;
using namespace packtest;

namespace {

// The printed form is compared character for character, so it uses the signs Print writes: the
// true minus U+2212 and the middle dot.
struct Reading {
    const char *text;
    const char *printed;
};

// Factors written together bind tighter than a division, while a written dot works from left to
// right. With W1 = 2 and W2 = 4, 1/W1W2 is 1/8 but 1/W1·W2 is 2, so only the first prints with
// brackets. A name ends where the next capital letter starts: Н1Ж is two factors, Wос is one.
// Brackets that change nothing are dropped, as in ((W1)), but those of W1-(W2-W3) stay.
const Reading Readings[] = {
    {"W1", "W1"},
    {"W1(-1)", "W1(−1)"},
    {"-1", "−1"},
    {"0.5", "0.5"},
    {"1/2", "1/2"},
    {"W1*W2", "W1·W2"},
    {"W1·W2", "W1·W2"},
    {"W1+W2", "W1+W2"},
    {"W1/(1+W1·W2)", "W1/(1+W1·W2)"},
    {"W/(1-W·H)", "W/(1−W·H)"},
    {"W/(1−W·H)", "W/(1−W·H)"},
    {"W1W2/(1+W1W2H)", "W1·W2/(1+W1·W2·H)"},
    {"Wос", "Wос"},
    {"K2Wос", "K2·Wос"},
    {"W12", "W12"},
    {"Н1Ж", "Н1·Ж"},
    {"1/W1W2", "1/(W1·W2)"},
    {"1/W1·W2", "1/W1·W2"},
    {"2W1", "2·W1"},
    {"W1(1+H)", "W1·(1+H)"},
    {"(W1+W2)(W3+1)", "(W1+W2)·(W3+1)"},
    {"(W1+W2)(-1)", "(W1+W2)(−1)"},
    {"W1(−1)W2", "W1(−1)·W2"},
    {" W1 · W2 ", "W1·W2"},
    {"-W1·W2", "−W1·W2"},
    {"(-W1)·W2", "(−W1)·W2"},
    {"W1+(-W2)", "W1+(−W2)"},
    {"W1-(W2-W3)", "W1−(W2−W3)"},
    {"W1-W2-W3", "W1−W2−W3"},
    {"W1/(W2/W3)", "W1/(W2/W3)"},
    {"W1/W2/W3", "W1/W2/W3"},
    {"((W1))", "W1"},
    // As a word processor writes a formula: dot operator, bullet operator,
    // multiplication sign, en dash, no-break and thin spaces.
    {"W1\u22C5W2\u2219W3\u00D7H", "W1·W2·W3·H"},
    {"W/(1\u00A0\u2013\u2009W\u202F·H)", "W/(1−W·H)"},
    {"\u2013W1", "−W1"},
};

TEST(Expression, ReadsTheNotationAndPrintsItCanonically)
{
    for (const Reading &r : Readings) {
        SCOPED_TRACE(r.text);
        const Expression expression = ParseExpression(r.text);
        EXPECT_EQ(Print(expression), r.printed);
        // What is printed reads back as the same tree.
        EXPECT_EQ(Print(ParseExpression(Print(expression))), r.printed);
    }
    // Each name comes once, however often it is used, and the number 1 is not among them.
    const auto names = Names(ParseExpression("W1W2/(1+W1W2Wос)"));
    EXPECT_EQ(names, (std::set<std::string, std::less<>>{"W1", "W2", "Wос"}));
}

struct Refusal {
    std::string text;
    // Counted from 1 in characters, not bytes: in the case with U+200F after W1·, the mark is
    // character 4 although the dot takes two bytes. Where something is missing at the end, it is
    // one past the last character, so W1+ gives 4 and an empty text gives 1.
    std::size_t position;
    const char *fragment;
};

// The last two cases are built from the limits and go one over each: the bracket refused is the
// first one too deep, and the long text is two halves plus one character. The halves add up to
// MaxExpressionLength only while it is even. The messages spell out 16 and 200, so changing a
// limit means changing the fragment too.
const Refusal Refusals[] = {
    {"", 1, "пусто"},
    {"w1", 1, "символ 1 «w»: обозначение начинается с большой буквы"},
    {"x1·W1", 1, "обозначение начинается с большой буквы"},
    {"W1+", 4, "в конце после «+» не хватает"},
    {"W1++W2", 4, "символ 4 «+»: два знака подряд"},
    {"W1·/W2", 4, "два знака подряд"},
    {"(W1+W2", 7, "скобка, открытая символом 1, не закрыта"},
    {"W1)", 3, "символ 3 «)» закрывает скобку, которая не открыта"},
    {"()", 2, "в скобках после «(» не хватает"},
    {"W1^2", 3, "символ 3 «^» здесь не бывает"},
    {"W1,W2", 3, "символ 3 «,» здесь не бывает"},
    {"W1(-2)", 3, "только обратная (-1)"},
    {"W1·-W2", 4, "минус после «·» пишется в скобках"},
    {"W1 2", 4, "перед числом «2» (символ 4) нужен знак действия"},
    {"(W1)0.5", 5, "перед числом «0.5»"},
    {"1234567890", 1, "число «1234567890» длиннее 9 цифр"},
    {"0.", 2, "после точки в числе «0.» нужны цифры"},
    {"W1\xff", 3, "символ 3 (байт не в кодировке UTF-8)"},
    // Unseen in quotes, or turning the rest of the message around: named by code.
    {"W1·\u200FW2", 4, "символ 4 (невидимый знак U+200F) здесь не бывает"},
    {"\u202EW1", 1, "символ 1 (невидимый знак U+202E)"},
    {"\uFEFFW1", 1, "символ 1 (невидимый знак U+FEFF)"},
    {"W\u03011", 2, "символ 2 (невидимый знак U+0301)"},
    {"W1\u200B·W2", 3, "символ 3 (невидимый знак U+200B)"},
    {std::string(MaxExpressionDepth + 1, '(') + "W1" + std::string(MaxExpressionDepth + 1, ')'),
     MaxExpressionDepth + 1, "скобок внутри скобок больше 16"},
    {std::string(MaxExpressionLength / 2, 'W') + std::string(MaxExpressionLength / 2, '1') + "1",
     MaxExpressionLength + 1, "длиннее 200 символов"},
};

TEST(Expression, RefusesAMalformedTextNamingThePlace)
{
    for (const Refusal &r : Refusals) {
        SCOPED_TRACE(r.text);
        try {
            ParseExpression(r.text);
            // Records the failure and goes on, so one text wrongly read does not hide the cases
            // after it.
            ADD_FAILURE() << "read";
        } catch (const ExpressionError &error) {
            EXPECT_EQ(error.Position(), r.position) << error.what();
            EXPECT_NE(std::string(error.what()).find(r.fragment), std::string::npos) << error.what();
        }
    }
}

// Equal where both are defined, at many random points.
bool Equal(const char *a, const char *b)
{
    const Expression first = ParseExpression(a), second = ParseExpression(b);
    auto names = Names(first);
    // The union of both sides' names, since each side needs a value for its own: W1W2 against W12
    // is evaluated with W1, W2 and W12 all set.
    names.merge(Names(second));
    RandomResidues random;
    NameValues values;
    // One shared value per name and round, drawn anew each time. Forms that differ may agree at a
    // single point by chance, so a difference in any of the twelve rounds decides.
    for (int i = 0; i < 12; ++i) {
        for (const std::string &name : names)
            values[name] = random.Next();
        const auto x = Evaluate(first, values), y = Evaluate(second, values);
        // A side without a value counts as unequal, so two forms undefined everywhere would not
        // pass as equal. The values are compared exactly, with no tolerance.
        if (!x || !y || *x != *y)
            return false;
    }
    return true;
}

TEST(Expression, EvaluatesEqualFormsEqualAndOthersNot)
{
    // The equal pairs are rewritings of one function: with W = 2 and H = 3, W/(1-W·H) is 2/(1-6) =
    // -2/5, and 1/(W(-1)-H) is 1/(1/2-3) = -2/5 as well. The others are near misses, such as a
    // turned feedback sign, a fraction upside down or a lost factor.
    const struct {
        const char *a, *b;
        bool equal;
    } cases[] = {
        {"W1W2H", "W1·W2·H", true},
        {"W1W2/(1+W1W2H)", "1/(1/(W1·W2)+H)", true},
        {"W1(-1)", "1/W1", true},
        {"(W1+W2)(-1)", "1/(W1+W2)", true},
        {"1/W1W2", "1/(W1·W2)", true},
        {"0.5W1", "W1/2", true},
        {"-W1·W2", "(-W1)·W2", true},
        {"W1−W2", "W1-W2", true},
        {"W/(1-W·H)", "1/(W(-1)-H)", true},
        {"1.25", "5/4", true},
        {"1/W1W2", "1/W1·W2", false},
        {"W/(1+W·H)", "W/(1-W·H)", false},
        {"W/(1+W·H)", "(1+W·H)/W", false},
        {"W1W2", "W12", false},
        {"W1·W2/(1+W1·W2·H)", "W1/(1+W1·W2·H)", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Equal(c.a, c.b), c.equal) << c.a << " against " << c.b;
}

TEST(Expression, TellsAnExpressionZeroOrUndefinedEverywhere)
{
    // Nonzero needs no value at every point: W1/(W1-W2) has none where W1 equals W2 and still
    // counts. An undefined part makes the whole undefined, so W2+1/(H-H) does not fall back to W2,
    // and the inverse of W1-W1 is undefined rather than zero.
    const struct {
        const char *text;
        Definedness definedness;
    } cases[] = {
        {"W1", Definedness::Nonzero},          {"W1(-1)", Definedness::Nonzero},
        {"0·W1+W2", Definedness::Nonzero},     {"W1/(W1-W2)", Definedness::Nonzero},
        {"0", Definedness::ZeroEverywhere},    {"W1-W1", Definedness::ZeroEverywhere},
        {"1/0", Definedness::UndefinedEverywhere}, {"1/(W1-W1)", Definedness::UndefinedEverywhere},
        {"(W1-W1)(-1)", Definedness::UndefinedEverywhere}, {"W2+1/(H-H)", Definedness::UndefinedEverywhere},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Classify(ParseExpression(c.text)), c.definedness) << c.text;
}

// A pack whose equivalent diagram is one block (line 11) and whose source
// has the blocks W1 (line 6) and H (line 7).
const std::string OneBlock = R"(схема
  операция "o"
  рисунки a.bmp b.bmp
  исходная
    вход x1 @1,1
    звено W1: x1 -> x2 @2,1
    звено H: x2 -> x3 @3,1
    выход x3 @4,1
  эквивалентная
    вход x1 @1,1
    звено W1·H: x1 -> x3 @2,1
    выход x3 @3,1
  строки
    x3 "Звено"
)";

TEST(ExpressionInAPack, TheBlockLineReadsANameAnAskMarkAndAFunctionWithBlanks)
{
    // A blank splits name from function only where no sign joins the two sides. W W1 H is the
    // block W with the function W1 H, while W1 · H is one function that also serves as the name. A
    // minus with a blank before it but none after starts a function, so W1 -H is the block W1 with
    // -H, and W1 - H is a subtraction. Blanks inside brackets do not split.
    const struct {
        const char *line, *name, *text;
        Transfer::Kind kind;
        bool asked;
    } cases[] = {
        {"звено W1·H:", "W1·H", "W1·H", Transfer::Kind::Composite, false},
        {"звено W W1 H:", "W", "W1 H", Transfer::Kind::Composite, false},
        {"звено W1 · H:", "W1 · H", "W1 · H", Transfer::Kind::Composite, false},
        {"звено W1 -H:", "W1", "-H", Transfer::Kind::Composite, false},
        {"звено W1 - H:", "W1 - H", "W1 - H", Transfer::Kind::Composite, false},
        {"звено W1 \u2013 H:", "W1 \u2013 H", "W1 \u2013 H", Transfer::Kind::Composite, false},
        {"звено W1 \u22C5 H:", "W1 \u22C5 H", "W1 \u22C5 H", Transfer::Kind::Composite, false},
        {"звено W1\u00D7 H:", "W1\u00D7 H", "W1\u00D7 H", Transfer::Kind::Composite, false},
        {"звено Wз \u2013W1:", "Wз", "\u2013W1", Transfer::Kind::Composite, false},
        {"звено (W1 H):", "(W1 H)", "(W1 H)", Transfer::Kind::Composite, false},
        {"звено И -1:", "И", "-1", Transfer::Kind::Constant, false},
        {"звено Д W1:", "Д", "W1", Transfer::Kind::Unknown, false},
        {"звено W1(-1):", "W1(-1)", "W1(-1)", Transfer::Kind::Inverse, false},
        {"звено ? W1H:", "W1H", "W1H", Transfer::Kind::Composite, true},
        {"звено Wэкв ? W1 · H:", "Wэкв", "W1 · H", Transfer::Kind::Composite, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const Pack pack = Read(Changed(OneBlock, {{"звено W1·H:", c.line}}));
        // Element 0 is the diagram's input x1; the block is the second line of the equivalent
        // diagram.
        const Element &block = pack.schemes.at(0).equivalent.elements.at(1);
        EXPECT_EQ(block.name, c.name);
        // The text is kept as typed, with its blanks and its kind of dash, not in the form Print
        // gives. The ask mark is left out of both name and text and shows only in asked.
        EXPECT_EQ(block.transfer.text, c.text);
        EXPECT_EQ(block.transfer.kind, c.kind);
        EXPECT_EQ(block.transfer.asked, c.asked);
    }
}

} // namespace
