/*
 * Reads the text of a transfer function into a tree, and prints, evaluates or classifies that
 * tree. Characters splits the text, Lexer makes tokens closed by an End token, and Parser descends
 * through one method per level of binding, from Sum down to Primary. A refused text ends in an
 * ExpressionError that carries a character position counted from 1. Evaluate computes in a prime
 * field, with nullopt standing for a division by zero, and Classify runs it at random points to
 * learn whether the function is zero or undefined everywhere.
 */
#include "lab/pack/Expression.h"

#include "lab/pack/RandomResidues.h"
#include "lab/pack/Quoted.h"

#include <utility>

namespace labpack {

namespace {

// One character of the text: its code point, its bytes and its place.
struct Character {
    // For a byte that is not valid UTF-8 this is the byte's own value, 0x80 or more, with bytes
    // one long; Place recognises the case by that pair.
    char32_t code = 0;
    std::string_view bytes;
    std::size_t position = 0; // 1-based
};

// The text is read as UTF-8; a malformed byte is a character of its own
// that no rule accepts.
std::vector<Character> Characters(std::string_view text)
{
    std::vector<Character> characters;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte alone tells the length. 0x80 to 0xC1 and anything above 0xF4 start no
        // valid sequence and stand alone, as does a lead whose sequence would run past the end of
        // the text.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                            : lead >= 0xF0 && lead <= 0xF4 ? 4 : 1;
        if (i + length > text.size())
            length = 1;
        // The mask keeps the lead's payload bits: 5, 4 or 3 of them for lengths 2, 3 and 4. For D0
        // 90 that is 0x10, and the loop makes it 0x10 * 64 + 0x10 = 0x410.
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                // Only the lead is given up, and the byte that broke the sequence is read again as
                // a start: D0 41 becomes the lone byte D0 and then the letter A.
                length = 1;
                code = lead;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // The position counts characters, not bytes, so a two-byte Cyrillic letter moves it by
        // one.
        characters.push_back({code, text.substr(i, length), characters.size() + 1});
        i += length;
    }
    return characters;
}

// Blanks, and the signs of operations with every spelling a keyboard or a
// word processor gives them: a formula copied from a document brings its
// no-break spaces, en dash and dot operator.
bool IsBlank(char32_t c) { return c == ' ' || c == '\t' || c == U'\u00A0' || c == U'\u2009' || c == U'\u202F'; }

struct SignSpelling {
    char32_t code;
    char kind; // '+', '-', '*', '/', '(' or ')'
};
// The lexer and the OperationAt functions all read this table through SignKind, so a spelling
// added here is known to each of them.
constexpr SignSpelling SignSpellings[] = {
    {'+', '+'},       {'-', '-'},       {U'\u2212', '-'}, {U'\u2013', '-'}, {'*', '*'}, {U'\u00B7', '*'},
    {U'\u22C5', '*'}, {U'\u2219', '*'}, {U'\u00D7', '*'}, {'/', '/'},       {'(', '('}, {')', ')'},
};

char SignKind(char32_t code)
{
    for (const SignSpelling &spelling : SignSpellings)
        if (spelling.code == code)
            return spelling.kind;
    return 0;
}

// The Cyrillic capitals form one run of codes except for 0x401, which lies apart from it; the same
// holds for 0x451 among the small letters.
bool IsCapital(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 0x410 && c <= 0x42F) || c == 0x401; }
bool IsSmall(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 0x430 && c <= 0x44F) || c == 0x451; }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

constexpr std::size_t MaxDigits = 9; // so that no product of two overflows

// The fraction has a meaning for Number alone, where it is in lowest terms. The text keeps the
// spelling as typed, for messages, for printing and for the "(-1)" test in Power.
struct Token {
    enum class Kind { Name, Number, Plus, Minus, Times, Divide, Open, Close, End };
    Kind kind = Kind::End;
    std::string text;
    std::int64_t numerator = 0, denominator = 1;
    std::size_t position = 0;
};

// A character no one sees on the screen (a direction mark, a zero-width
// space, a control) or one drawn onto the character before it: named by its
// code, since in quotes it would show nothing, or turn the rest of the
// message around.
bool IsInvisible(char32_t c)
{
    // Surrogates are listed because Characters checks only the form of the bytes: ED A0 80 passes
    // there as 0xD800.
    return c < 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || (c >= 0x300 && c <= 0x36F) || c == 0x61C ||
           (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) ||
           c == 0x3000 || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xD800 && c <= 0xDFFF);
}

std::string Code(char32_t c)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string digits;
    // Four digits, the highest first: 0x200B gives U+200B. A code above 0xFFFF would lose its
    // upper digits.
    for (int shift = 12; shift >= 0; shift -= 4) // every invisible one is below U+10000
        digits += Hex[(c >> shift) & 0xF];
    return "U+" + digits;
}

std::string Place(const Character &c)
{
    const std::string at = "символ " + std::to_string(c.position);
    // Has to come before the test for invisible characters: a lone byte 0x90 falls in their range
    // too and would be reported as the character U+0090.
    if (c.bytes.size() == 1 && c.code >= 0x80)
        return at + " (байт не в кодировке UTF-8)";
    if (IsInvisible(c.code))
        return at + " (невидимый знак " + Code(c.code) + ")";
    return at + " " + Quoted(c.bytes);
}

std::int64_t GreatestDivisor(std::int64_t a, std::int64_t b)
{
    // Euclid's algorithm: 5 and 10 become 10 and 5, then 5 and 0, so the result is 5. The caller
    // keeps a zero numerator away from it.
    while (b != 0)
        a = std::exchange(b, a % b);
    return a;
}

class Lexer {
public:
    explicit Lexer(std::string_view text) : FCharacters(Characters(text)) {}

    std::vector<Token> Tokens()
    {
        // Counted in characters, blanks included, and checked before any token is made. The error
        // points at the first character over the limit.
        if (FCharacters.size() > MaxExpressionLength)
            throw ExpressionError(MaxExpressionLength + 1, "длиннее " + std::to_string(MaxExpressionLength) +
                                                               " символов: запишите функцию короче");
        std::vector<Token> tokens;
        while (FAt < FCharacters.size()) {
            const Character &c = FCharacters[FAt];
            if (IsBlank(c.code)) {
                ++FAt;
            } else if (IsCapital(c.code)) {
                tokens.push_back(Name());
            } else if (IsDigit(c.code)) {
                tokens.push_back(Number());
            } else if (IsSmall(c.code)) {
                throw ExpressionError(c.position, Place(c) + ": обозначение начинается с большой буквы: W1, H, K2");
            } else {
                tokens.push_back({Sign(c), std::string(c.bytes), 0, 1, c.position});
                ++FAt;
            }
        }
        // The parser relies on this closing token: it stops there, and Peek never looks beyond it.
        // Its position is one past the last character, or 1 for an empty text.
        tokens.push_back({Token::Kind::End, {}, 0, 1, FCharacters.size() + 1});
        return tokens;
    }

private:
    Token Name()
    {
        Token token{Token::Kind::Name, {}, 0, 1, FCharacters[FAt].position};
        // The first character is taken untested, since Tokens has seen that it is a capital. The
        // next capital ends the name, so "W1W2" gives W1 and W2, which the parser multiplies.
        do
            token.text += FCharacters[FAt++].bytes;
        while (FAt < FCharacters.size() && (IsSmall(FCharacters[FAt].code) || IsDigit(FCharacters[FAt].code)));
        return token;
    }

    std::string Digits()
    {
        std::string digits;
        while (FAt < FCharacters.size() && IsDigit(FCharacters[FAt].code))
            digits += FCharacters[FAt++].bytes;
        return digits;
    }

    // "2", "0.5": at most nine digits in all.
    Token Number()
    {
        Token token{Token::Kind::Number, {}, 0, 1, FCharacters[FAt].position};
        token.text = Digits();
        std::string decimals;
        if (FAt < FCharacters.size() && FCharacters[FAt].code == '.') {
            ++FAt;
            decimals = Digits();
            // The dot has already been taken, so FAt - 1 is its place.
            if (decimals.empty())
                throw ExpressionError(FCharacters[FAt - 1].position,
                                      "после точки в числе " + Quoted(token.text + ".") + " нужны цифры: 0.5");
            token.text += "." + decimals;
        }
        // The dot is not counted as a digit. This test has to stand before the arithmetic below,
        // which then stays under 10^9 and cannot overflow.
        if (token.text.size() - (decimals.empty() ? 0 : 1) > MaxDigits)
            throw ExpressionError(token.position, "число " + Quoted(token.text) + " длиннее " +
                                                      std::to_string(MaxDigits) + " цифр");
        for (const char digit : token.text)
            if (digit != '.')
                token.numerator = token.numerator * 10 + (digit - '0');
        for (std::size_t i = 0; i < decimals.size(); ++i)
            token.denominator *= 10;
        // "0.5" is read as 5/10, the divisor is 5, and 1/2 remains. A zero is divided by its
        // denominator, so "0.00" becomes 0/1.
        const std::int64_t divisor = token.numerator == 0 ? token.denominator
                                                          : GreatestDivisor(token.numerator, token.denominator);
        token.numerator /= divisor;
        token.denominator /= divisor;
        return token;
    }

    static Token::Kind Sign(const Character &c)
    {
        switch (SignKind(c.code)) {
        case '+': return Token::Kind::Plus;
        case '-': return Token::Kind::Minus;
        case '*': return Token::Kind::Times;
        case '/': return Token::Kind::Divide;
        case '(': return Token::Kind::Open;
        case ')': return Token::Kind::Close;
        default: break;
        }
        throw ExpressionError(c.position, Place(c) + " здесь не бывает: пишутся обозначения (W1, H), числа, "
                                                     "знаки + − · * /, скобки и обратная W1(-1)");
    }

    std::vector<Character> FCharacters;
    std::size_t FAt = 0;
};

// Callers copy the left operand's position into a local before they move that node into the
// operand list, so a compound starts where its left operand does.
Expression Node(Expression::Kind kind, std::vector<Expression> operands, std::size_t position)
{
    Expression node;
    node.kind = kind;
    node.operands = std::move(operands);
    node.position = position;
    return node;
}

// sum     := term (("+" | "-") term)*
// term    := ["-"] product
// product := chain (("·" | "/") chain)*
// chain   := power power*          side by side: a product; no number after the first
// power   := primary "(-1)"*
// primary := name | number | "(" sum ")"
class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : FTokens(std::move(tokens)) {}

    Expression Parse()
    {
        if (Peek().kind == Token::Kind::End)
            throw ExpressionError(1, "пусто: нужна функция, например W1 или W1·W2/(1+W1·W2·H)");
        Expression expression = Sum(0);
        // Sum returns only at a closing parenthesis or at the end: signs are used up by the loops,
        // and a name, number or opening parenthesis is taken or refused in Chain. So this one test
        // covers all that may be left over.
        if (Peek().kind == Token::Kind::Close)
            throw ExpressionError(Peek().position, At(Peek()) + " закрывает скобку, которая не открыта");
        return expression;
    }

private:
    const Token &Peek(std::size_t ahead = 0) const
    {
        // Looking ahead past the end gives the End token again, so Power may ask for three tokens
        // further on near the end of the text.
        return FTokens[std::min(FAt + ahead, FTokens.size() - 1)];
    }
    // Has no bounds check: callers use it only after Next has matched a sign, so FAt does not pass
    // the End token.
    const Token &Take() { return FTokens[FAt++]; }
    bool Next(Token::Kind kind, std::size_t ahead = 0) const { return Peek(ahead).kind == kind; }

    static std::string At(const Token &token)
    {
        return "символ " + std::to_string(token.position) + " " + Quoted(token.text);
    }

    // What stands where an operand belongs and is none.
    [[noreturn]] void MissingOperand() const
    {
        // To be called with FAt on the token that should have started an operand. The token before
        // it, if there is one, is quoted to show where the gap is.
        const Token &token = Peek();
        const std::string after = FAt > 0 ? " после " + Quoted(FTokens[FAt - 1].text) : "";
        switch (token.kind) {
        case Token::Kind::End: throw ExpressionError(token.position, "в конце" + after + " не хватает обозначения, числа или скобки");
        case Token::Kind::Close:
            throw ExpressionError(token.position, At(token) + ": в скобках" + after + " не хватает обозначения, числа или скобки");
        case Token::Kind::Minus:
            throw ExpressionError(token.position, At(token) + ": минус" + after + " пишется в скобках: W1·(-W2)");
        default: throw ExpressionError(token.position, At(token) + ": два знака подряд, между ними нужно обозначение, число или скобка");
        }
    }

    Expression Sum(int depth)
    {
        Expression node = Term(depth);
        // The loop groups from the left: W1-W2-H is (W1-W2)-H. Since Term takes a minus of its
        // own, W1--W2 is read as W1-(-W2), while a third minus is refused.
        while (Next(Token::Kind::Plus) || Next(Token::Kind::Minus)) {
            const Token &sign = Take();
            const auto kind = sign.kind == Token::Kind::Plus ? Expression::Kind::Sum : Expression::Kind::Difference;
            const std::size_t position = node.position;
            node = Node(kind, {std::move(node), Term(depth)}, position);
        }
        return node;
    }

    Expression Term(int depth)
    {
        if (!Next(Token::Kind::Minus))
            return Product(depth);
        const std::size_t position = Take().position;
        if (Next(Token::Kind::Minus) || Next(Token::Kind::Plus))
            MissingOperand();
        // The minus covers the whole product: -W1·W2 is -(W1·W2).
        return Node(Expression::Kind::Negation, {Product(depth)}, position);
    }

    Expression Product(int depth)
    {
        Expression node = Chain(depth);
        // Also grouped from the left: W1/W2·H is (W1/W2)·H. The right side is a Chain, which takes
        // no leading minus, so W1·-W2 ends in MissingOperand.
        while (Next(Token::Kind::Times) || Next(Token::Kind::Divide)) {
            const auto kind = Take().kind == Token::Kind::Times ? Expression::Kind::Product : Expression::Kind::Quotient;
            const std::size_t position = node.position;
            node = Node(kind, {std::move(node), Chain(depth)}, position);
        }
        return node;
    }

    Expression Chain(int depth)
    {
        Expression node = Power(depth);
        // Operands written side by side bind more tightly than the signs, so W1/W2H is W1/(W2·H).
        // A number may only come first: 2W1 is a product, W1 2 is an error.
        for (;;) {
            if (Next(Token::Kind::Number))
                throw ExpressionError(Peek().position,
                                      "перед числом " + Quoted(Peek().text) + " (символ " + std::to_string(Peek().position) +
                                          ") нужен знак действия: · * / + −");
            if (!Next(Token::Kind::Name) && !Next(Token::Kind::Open))
                return node;
            const std::size_t position = node.position;
            node = Node(Expression::Kind::Product, {std::move(node), Power(depth)}, position);
        }
    }

    // "(-1)" after an operand; any other signed number there is refused, so
    // that W1(-2) is not read as a product the instructor did not mean.
    Expression Power(int depth)
    {
        Expression node = Primary(depth);
        // A minus right after the parenthesis decides that this is an inverse and not a factor, so
        // W1(W2) is left to Chain as a product. The loop lets W1(-1)(-1) become an inverse of an
        // inverse.
        while (Next(Token::Kind::Open) && Next(Token::Kind::Minus, 1)) {
            const Token &open = Peek();
            // Compares the spelling and not the value, so "(-1.0)" is refused.
            if (!Next(Token::Kind::Number, 2) || Peek(2).text != "1" || !Next(Token::Kind::Close, 3))
                throw ExpressionError(open.position, At(open) + ": после обозначения в скобках с минусом пишется "
                                                               "только обратная (-1); произведение — со знаком: W1·(-2)");
            // Steps over the four tokens just matched: the parenthesis, the minus, the 1 and the
            // closing parenthesis.
            FAt += 4;
            const std::size_t position = node.position;
            node = Node(Expression::Kind::Inverse, {std::move(node)}, position);
        }
        return node;
    }

    Expression Primary(int depth)
    {
        const Token &token = Peek();
        Expression node;
        node.position = token.position;
        switch (token.kind) {
        case Token::Kind::Name:
        case Token::Kind::Number:
            node.kind = token.kind == Token::Kind::Name ? Expression::Kind::Name : Expression::Kind::Number;
            node.text = token.text;
            node.numerator = token.numerator;
            node.denominator = token.denominator;
            ++FAt;
            return node;
        case Token::Kind::Open: {
            // depth is the number of parentheses already open around this one, so exactly
            // MaxExpressionDepth levels are accepted. The limit bounds the recursion; a "(-1)" is
            // consumed in Power and uses no level.
            if (depth == MaxExpressionDepth)
                throw ExpressionError(token.position, At(token) + ": скобок внутри скобок больше " +
                                                          std::to_string(MaxExpressionDepth));
            ++FAt;
            // Parentheses leave no node of their own: the inner tree takes their place, with its
            // own position, and Printed puts them back where the binding needs them.
            node = Sum(depth + 1);
            if (!Next(Token::Kind::Close))
                throw ExpressionError(Peek().position, "скобка, открытая символом " + std::to_string(token.position) +
                                                           ", не закрыта" +
                                                           (Next(Token::Kind::End) ? "" : ": " + At(Peek()) + " лишний"));
            ++FAt;
            return node;
        }
        // Does not return, so no result is needed after the switch.
        default: MissingOperand();
        }
    }

    std::vector<Token> FTokens;
    std::size_t FAt = 0;
};

std::optional<Residue> Quotient(std::optional<Residue> a, std::optional<Residue> b)
{
    // An undefined operand makes the result undefined, and a zero divisor is caught here, before
    // PrimeField::Inverse is asked for it.
    if (!a || !b || *b == 0)
        return std::nullopt;
    return PrimeField::Multiply(*a, PrimeField::Inverse(*b));
}

void CollectNames(const Expression &expression, std::set<std::string, std::less<>> &names)
{
    // The set keeps a name once, however often it occurs in the tree.
    if (expression.kind == Expression::Kind::Name)
        names.insert(expression.text);
    for (const Expression &operand : expression.operands)
        CollectNames(operand, names);
}

// Binding strength: an operand weaker than its place asks is parenthesised.
int Strength(Expression::Kind kind)
{
    switch (kind) {
    case Expression::Kind::Sum:
    case Expression::Kind::Difference: return 1;
    case Expression::Kind::Negation: return 2;
    case Expression::Kind::Product:
    case Expression::Kind::Quotient: return 3;
    case Expression::Kind::Inverse: return 4;
    case Expression::Kind::Name:
    case Expression::Kind::Number: break;
    }
    return 5;
}

// least is the weakest binding that may stand here without parentheses. Each operand gets its own
// limit from the operation above it.
std::string Printed(const Expression &expression, int least)
{
    const auto operand = [&](std::size_t i, int strength) { return Printed(expression.operands[i], strength); };
    std::string text;
    switch (expression.kind) {
    case Expression::Kind::Name:
    case Expression::Kind::Number: return expression.text;
    // The right side asks for more than the left because sums group from the left: (a+b)+c prints
    // without parentheses, while a-(b+c) and a+(-b) keep theirs. Lowering the 3 to 1 would print
    // a-(b+c) as a-b+c, another function.
    case Expression::Kind::Sum: text = operand(0, 1) + "+" + operand(1, 3); break;
    case Expression::Kind::Difference: text = operand(0, 1) + "\u2212" + operand(1, 3); break;
    case Expression::Kind::Negation: text = "\u2212" + operand(0, 3); break;
    // The same on the level of products: the right side asks for 4, so W1/(W2·H) keeps its
    // parentheses and reads back as the same tree.
    case Expression::Kind::Product: text = operand(0, 3) + "\u00B7" + operand(1, 4); break;
    case Expression::Kind::Quotient: text = operand(0, 3) + "/" + operand(1, 4); break;
    // Only a name or a number stands bare before the inverse; anything else, another inverse
    // included, is parenthesised.
    case Expression::Kind::Inverse: text = operand(0, 5) + "(\u22121)"; break;
    }
    return Strength(expression.kind) < least ? "(" + text + ")" : text;
}

} // namespace

char OperationAtStart(std::string_view text)
{
    const std::vector<Character> characters = Characters(text);
    // Looks at the very first character, so a leading blank gives 0, as do an empty text and any
    // character that is no sign.
    return characters.empty() ? 0 : SignKind(characters.front().code);
}

char OperationAtEnd(std::string_view text)
{
    const std::vector<Character> characters = Characters(text);
    return characters.empty() ? 0 : SignKind(characters.back().code);
}

Expression ParseExpression(std::string_view text)
{
    return Parser(Lexer(text).Tokens()).Parse();
}

std::optional<Residue> Evaluate(const Expression &expression, const NameValues &values)
{
    const auto operand = [&](std::size_t i) { return Evaluate(expression.operands[i], values); };
    switch (expression.kind) {
    // Needs a value for each name in the tree; Names lists them.
    case Expression::Kind::Name: return values.at(expression.text);
    case Expression::Kind::Number:
        // A number becomes numerator times the inverse of denominator, so 0.5 is the residue that
        // gives 1 when doubled.
        return PrimeField::Multiply(PrimeField::FromInteger(expression.numerator),
                                    PrimeField::Inverse(PrimeField::FromInteger(expression.denominator)));
    case Expression::Kind::Negation:
        if (const auto a = operand(0))
            return PrimeField::Negate(*a);
        return std::nullopt;
    case Expression::Kind::Inverse: return Quotient(Residue{1}, operand(0));
    case Expression::Kind::Quotient: return Quotient(operand(0), operand(1));
    // Sum, Difference and Product are left, and they share the check of both operands below.
    default: break;
    }
    const std::optional<Residue> a = operand(0), b = operand(1);
    // An undefined part is not cancelled by a zero factor: 0·(1/0) is undefined too.
    if (!a || !b)
        return std::nullopt;
    switch (expression.kind) {
    case Expression::Kind::Sum: return PrimeField::Add(*a, *b);
    case Expression::Kind::Difference: return PrimeField::Subtract(*a, *b);
    default: return PrimeField::Multiply(*a, *b);
    }
}

std::set<std::string, std::less<>> Names(const Expression &expression)
{
    std::set<std::string, std::less<>> names;
    CollectNames(expression, names);
    return names;
}

std::string Print(const Expression &expression)
{
    // With 0 asked for, the outermost operation never gets parentheses.
    return Printed(expression, 0);
}

Definedness Classify(const Expression &expression)
{
    // A nonzero rational function of degree d vanishes, or has its
    // denominator vanish, at a random point with a chance of about d / 2^61.
    constexpr int Tries = 8;
    RandomResidues random;
    NameValues values;
    const std::set<std::string, std::less<>> names = Names(expression);
    bool defined = false;
    for (int i = 0; i < Tries; ++i) {
        // Within one try a name has the same value wherever it occurs, so W1-W1 comes to 0 each
        // time; the next try draws new values.
        for (const std::string &name : names)
            values[name] = random.Next();
        if (const std::optional<Residue> value = Evaluate(expression, values)) {
            // One nonzero value settles the answer. A zero or an undefined value may be chance, so
            // the tries go on: W1-W1 ends as ZeroEverywhere, 1/(W1-W1) as UndefinedEverywhere.
            if (*value != 0)
                return Definedness::Nonzero;
            defined = true;
        }
    }
    return defined ? Definedness::ZeroEverywhere : Definedness::UndefinedEverywhere;
}

} // namespace labpack
