/*
 * Turns single words of a pack into signal labels and transfer functions and vets picture names,
 * throwing PackError with the file and line for a word it refuses. Labels are recognised loosely
 * first and narrowed afterwards, so a near miss gets a message about its own mistake. A transfer
 * function is parsed, tested for being zero or undefined, and only then sorted into a kind. The
 * functions keep no state between calls.
 */
#include "lab/pack/PackWords.h"

#include "lab/pack/Expression.h"
#include "lab/pack/PackError.h"
#include "lab/pack/Quoted.h"

#include <numeric>

namespace labpack {

namespace {

// The UTF-8 bytes are spelled out, so the match does not depend on how the compiler reads this
// source. The letter looks just like a Latin x on screen.
constexpr std::string_view CyrillicSmallHa = "\xD1\x85"; // х
constexpr std::string_view CyrillicCapitalHa = "\xD0\xA5"; // Х

// False for an empty string, which keeps a bare "x" from passing as a label.
bool AllDigits(std::string_view s)
{
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// The letter's byte length at the word's start, 0 when it is no x of any kind.
std::size_t LetterX(std::string_view word)
{
    if (word.starts_with('x') || word.starts_with('X'))
        return 1;
    // The two-byte result also tells ParseLabel that the letter is Cyrillic.
    if (word.starts_with(CyrillicSmallHa) || word.starts_with(CyrillicCapitalHa))
        return 2;
    return 0;
}

// Takes off one minus at most: "--x2" becomes "-x2", which is then no label.
std::string_view Unsigned(std::string_view word)
{
    return word.starts_with('-') ? word.substr(1) : word;
}

// CON, NUL, COM1 ...: Windows opens the device, whatever the extension.
bool IsDeviceName(std::string_view stem)
{
    std::string lower;
    // Folds ASCII capitals only, independent of the locale.
    for (const char c : stem)
        lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower == "con" || lower == "prn" || lower == "aux" || lower == "nul")
        return true;
    // The length test comes first, so lower[3] exists. "com1" matches; "com0" and "com10" do not.
    return lower.size() == 4 && (lower.starts_with("com") || lower.starts_with("lpt")) && lower[3] >= '1' &&
           lower[3] <= '9';
}

// The plain constants of the built-in lab, "-1", "2", "0.5", "1/2", as a
// reduced fraction; false for any other form.
bool ConstantValue(const Expression &e, std::int64_t &numerator, std::int64_t &denominator)
{
    // One minus is allowed: "-1" gives -1/1, while a minus on a minus returns false. The outputs
    // may have been written even then, so go by the returned value.
    if (e.kind == Expression::Kind::Negation) {
        const bool plain = ConstantValue(e.operands[0], numerator, denominator);
        numerator = -numerator;
        return plain && e.operands[0].kind != Expression::Kind::Negation;
    }
    if (e.kind == Expression::Kind::Number) {
        numerator = e.numerator;
        denominator = e.denominator;
        return true;
    }
    // Only a whole number over a whole number counts as a plain fraction; "0.5/2" is turned down
    // here.
    if (e.kind != Expression::Kind::Quotient || e.operands[0].kind != Expression::Kind::Number ||
        e.operands[1].kind != Expression::Kind::Number || e.operands[0].denominator != 1 ||
        e.operands[1].denominator != 1)
        return false;
    numerator = e.operands[0].numerator;
    denominator = e.operands[1].numerator;
    // For 2/4 the divisor is 2, leaving 1/2. With 0/0 the divisor would be 0 and the divisions
    // below undefined, so ParseTransfer calls Classify first.
    const std::int64_t divisor = std::gcd(numerator, denominator);
    numerator /= divisor;
    denominator /= divisor;
    return true;
}

} // namespace

// Wider than what ParseLabel accepts: "X3", "x0", "x12" and a Cyrillic letter pass too, so that
// they are reported as bad labels, each for its own reason.
bool LooksLikeLabel(std::string_view word)
{
    const std::string_view body = Unsigned(word);
    const std::size_t letter = LetterX(body);
    return letter > 0 && AllDigits(body.substr(letter));
}

SignalLabel ParseLabel(const std::string &fileName, int line, std::string_view word)
{
    const std::string quoted = Quoted(word);
    if (!LooksLikeLabel(word))
        throw PackError(fileName, line, "ожидался сигнал от x1 до x9 (или со знаком: -x2), а не " + quoted);
    const std::string_view body = Unsigned(word);
    const std::size_t letter = LetterX(body);
    if (letter == 2)
        throw PackError(fileName, line, "в сигнале " + quoted + " русская буква «х»: нужна латинская x");
    if (body[0] == 'X')
        throw PackError(fileName, line, "сигнал " + quoted + " пишется строчной латинской x, как его вводит студент");
    const std::string_view digits = body.substr(letter);
    // Only the exact "0" gets this message; "00" and "01" fall to the length check below.
    if (digits == "0")
        throw PackError(fileName, line,
                        "сигнала x0 не бывает: пустая ячейка ответа хранит 0; номера сигналов от x1 до x9");
    if (digits.size() != 1)
        throw PackError(fileName, line, "сигнал " + quoted + " вне x1..x9: номер сигнала — одна цифра от 1 до 9");
    // One digit from 1 to 9 remains, so "-x2" yields 2 and true for the minus.
    return {digits[0] - '0', word.starts_with('-')};
}

Transfer ParseTransfer(const std::string &fileName, int line, std::string_view text)
{
    Transfer transfer;
    transfer.text = std::string(text);
    const std::string quoted = Quoted(transfer.text);
    try {
        // An ExpressionError is rethrown as PackError to add the file, the line and the quoted
        // text.
        transfer.expression = ParseExpression(text);
    } catch (const ExpressionError &error) {
        throw PackError(fileName, line, "передаточная функция " + quoted + " не понята: " + error.what());
    }
    const Expression &e = transfer.expression;
    // No names in the expression means its value is fixed, which also picks the wording of the
    // errors below.
    const bool constant = Names(e).empty();
    switch (Classify(e)) {
    case Definedness::Nonzero: break;
    case Definedness::ZeroEverywhere:
        throw PackError(fileName, line, constant ? "звено с передаточной функцией " + transfer.text +
                                                       " обрывает сигнал: такого звена не бывает"
                                                 : "звено с передаточной функцией " + quoted +
                                                       " обрывает сигнал: она равна 0 при любых значениях неизвестных");
    case Definedness::UndefinedEverywhere:
        throw PackError(fileName, line, "в передаточной функции " + quoted + " знаменатель 0" +
                                            (constant ? "" : " при любых значениях неизвестных"));
    }
    // A constant in a form ConstantValue does not take falls through the later branches and ends
    // as Composite.
    if (constant && ConstantValue(e, transfer.numerator, transfer.denominator)) {
        transfer.kind = Transfer::Kind::Constant;
    } else if (e.kind == Expression::Kind::Name) {
        transfer.kind = Transfer::Kind::Unknown;
        transfer.name = e.text;
    } else if (e.kind == Expression::Kind::Inverse && e.operands[0].kind == Expression::Kind::Name) {
        transfer.kind = Transfer::Kind::Inverse;
        transfer.name = e.operands[0].text;
    } else {
        transfer.kind = Transfer::Kind::Composite;
    }
    return transfer;
}

void CheckPictureName(const std::string &fileName, int line, std::string_view name)
{
    const std::string quoted = Quoted(name);
    if (name.find_first_of("/\\") != std::string_view::npos)
        throw PackError(fileName, line, "рисунок " + quoted + " — имя файла без папки: рисунки лежат рядом с набором");
    // The suffix must be lower case, and the length test refuses a bare ".bmp", so the stem below
    // has at least one character.
    if (!name.ends_with(".bmp") || name.size() == 4)
        throw PackError(fileName, line, "рисунок " + quoted + " должен быть файлом .bmp, например s1_1.bmp");
    const std::string_view stem = name.substr(0, name.size() - 4);
    // Dots are allowed inside the stem, but not at its start or two in a row: "a.b.bmp" passes,
    // "a..b.bmp" does not.
    if (stem.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.") !=
            std::string_view::npos ||
        stem.find("..") != std::string_view::npos || stem.starts_with('.'))
        throw PackError(fileName, line,
                        "в имени рисунка " + quoted + " допустимы латинские буквы, цифры, «_», «-» и точка внутри имени");
    if (IsDeviceName(stem))
        throw PackError(fileName, line, "имя рисунка " + quoted + " в Windows занято устройством: выберите другое");
}

} // namespace labpack
