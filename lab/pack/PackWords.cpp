#include "lab/pack/PackWords.h"

#include "lab/pack/PackError.h"

#include <numeric>

namespace labpack {

namespace {

constexpr std::string_view CyrillicSmallHa = "\xD1\x85"; // х
constexpr std::string_view CyrillicCapitalHa = "\xD0\xA5"; // Х

bool AllDigits(std::string_view s)
{
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// The letter's byte length at the word's start, 0 when it is no x of any kind.
std::size_t LetterX(std::string_view word)
{
    if (word.starts_with('x') || word.starts_with('X'))
        return 1;
    if (word.starts_with(CyrillicSmallHa) || word.starts_with(CyrillicCapitalHa))
        return 2;
    return 0;
}

std::string_view Unsigned(std::string_view word)
{
    return word.starts_with('-') ? word.substr(1) : word;
}

// At most nine digits, so that no product of two overflows.
bool ReadCount(std::string_view digits, std::int64_t &value)
{
    if (!AllDigits(digits) || digits.size() > 9)
        return false;
    value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return true;
}

// "-1", "2", "0.5", "1/2" as numerator / denominator.
bool ReadNumber(std::string_view word, std::int64_t &numerator, std::int64_t &denominator)
{
    const bool negative = word.starts_with('-');
    const std::string_view body = Unsigned(word);
    const std::size_t slash = body.find('/'), point = body.find('.');
    bool ok;
    if (slash != std::string_view::npos) {
        ok = ReadCount(body.substr(0, slash), numerator) && ReadCount(body.substr(slash + 1), denominator);
    } else if (point != std::string_view::npos) {
        std::int64_t whole = 0, fraction = 0;
        const std::string_view decimals = body.substr(point + 1);
        ok = ReadCount(body.substr(0, point), whole) && ReadCount(decimals, fraction) &&
             point + decimals.size() <= 9;
        denominator = 1;
        for (std::size_t i = 0; ok && i < decimals.size(); ++i)
            denominator *= 10;
        numerator = whole * denominator + fraction;
    } else {
        ok = ReadCount(body, numerator);
        denominator = 1;
    }
    if (negative)
        numerator = -numerator;
    return ok;
}

// CON, NUL, COM1 ...: Windows opens the device, whatever the extension.
bool IsDeviceName(std::string_view stem)
{
    std::string lower;
    for (const char c : stem)
        lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower == "con" || lower == "prn" || lower == "aux" || lower == "nul")
        return true;
    return lower.size() == 4 && (lower.starts_with("com") || lower.starts_with("lpt")) && lower[3] >= '1' &&
           lower[3] <= '9';
}

} // namespace

bool LooksLikeLabel(std::string_view word)
{
    const std::string_view body = Unsigned(word);
    const std::size_t letter = LetterX(body);
    return letter > 0 && AllDigits(body.substr(letter));
}

SignalLabel ParseLabel(const std::string &fileName, int line, std::string_view word)
{
    const std::string quoted = "«" + std::string(word) + "»";
    if (!LooksLikeLabel(word))
        throw PackError(fileName, line, "ожидался сигнал от x1 до x9 (или со знаком: -x2), а не " + quoted);
    const std::string_view body = Unsigned(word);
    const std::size_t letter = LetterX(body);
    if (letter == 2)
        throw PackError(fileName, line, "в сигнале " + quoted + " русская буква «х»: нужна латинская x");
    if (body[0] == 'X')
        throw PackError(fileName, line, "сигнал " + quoted + " пишется строчной латинской x, как его вводит студент");
    const std::string_view digits = body.substr(letter);
    if (digits == "0")
        throw PackError(fileName, line,
                        "сигнала x0 не бывает: пустая ячейка ответа хранит 0; номера сигналов от x1 до x9");
    if (digits.size() != 1)
        throw PackError(fileName, line, "сигнал " + quoted + " вне x1..x9: номер сигнала — одна цифра от 1 до 9");
    return {digits[0] - '0', word.starts_with('-')};
}

Transfer ParseTransfer(const std::string &fileName, int line, std::string_view word)
{
    Transfer transfer;
    transfer.text = std::string(word);
    if (word.starts_with('W')) {
        std::string_view index = word.substr(1);
        transfer.kind = Transfer::Kind::Unknown;
        if (index.ends_with("(-1)")) {
            index.remove_suffix(4);
            transfer.kind = Transfer::Kind::Inverse;
        }
        if (AllDigits(index) && index.size() <= 2 && index[0] != '0') {
            transfer.name = std::string(word.substr(0, index.size() + 1)); // the word without "(-1)"
            return transfer;
        }
    } else if (ReadNumber(word, transfer.numerator, transfer.denominator)) {
        if (transfer.denominator == 0)
            throw PackError(fileName, line, "в передаточной функции «" + transfer.text + "» знаменатель 0");
        if (transfer.numerator == 0)
            throw PackError(fileName, line, "звено с передаточной функцией 0 обрывает сигнал: такого звена не бывает");
        transfer.kind = Transfer::Kind::Constant;
        const std::int64_t divisor = std::gcd(transfer.numerator, transfer.denominator);
        transfer.numerator /= divisor;
        transfer.denominator /= divisor;
        return transfer;
    }
    throw PackError(fileName, line,
                    "передаточная функция «" + transfer.text +
                        "» не понята: пишется W1 (неизвестная), W1(-1) (обратная к W1) или число: -1, 2, 0.5, 1/2");
}

void CheckPictureName(const std::string &fileName, int line, std::string_view name)
{
    const std::string quoted = "«" + std::string(name) + "»";
    if (name.find_first_of("/\\") != std::string_view::npos)
        throw PackError(fileName, line, "рисунок " + quoted + " — имя файла без папки: рисунки лежат рядом с набором");
    if (!name.ends_with(".bmp") || name.size() == 4)
        throw PackError(fileName, line, "рисунок " + quoted + " должен быть файлом .bmp, например s1_1.bmp");
    const std::string_view stem = name.substr(0, name.size() - 4);
    if (stem.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.") !=
            std::string_view::npos ||
        stem.find("..") != std::string_view::npos || stem.starts_with('.'))
        throw PackError(fileName, line,
                        "в имени рисунка " + quoted + " допустимы латинские буквы, цифры, «_», «-» и точка внутри имени");
    if (IsDeviceName(stem))
        throw PackError(fileName, line, "имя рисунка " + quoted + " в Windows занято устройством: выберите другое");
}

} // namespace labpack
