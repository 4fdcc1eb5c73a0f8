#include "tools/pack/VariantText.h"

#include <vector>

namespace packtool {

namespace {

// Letters, digits and every byte of a non-ASCII character: what a word is made of.
bool WordByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || byte == '_' || (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') ||
           (byte >= 'A' && byte <= 'Z');
}

// The first word of a line, after its indentation.
std::string_view FirstWord(std::string_view line)
{
    const std::size_t begin = line.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos)
        return {};
    const std::size_t end = line.find_first_of(" \t\r\n#", begin);
    return line.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

// The text's lines, each with its line ending.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t end = text.find('\n', begin);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(begin, next - begin));
        begin = next;
    }
    return lines;
}

// Every signal of the line renumbered.
std::string Renumbered(std::string_view line, const SignalPermutation &permutation)
{
    std::string result(line);
    for (std::size_t i = 0; i + 1 < result.size(); ++i) {
        const char digit = result[i + 1];
        const bool signal = result[i] == 'x' && digit >= '1' && digit <= '9' && (i == 0 || !WordByte(result[i - 1])) &&
                            (i + 2 == result.size() || !WordByte(result[i + 2]));
        if (signal)
            result[i + 1] = static_cast<char>('0' + permutation(digit - '0'));
    }
    return result;
}

} // namespace

std::string RenumberedText(std::string_view text, const std::vector<SignalPermutation> &schemes)
{
    const std::vector<std::string_view> lines = Lines(text);
    // Which scheme each line belongs to, -1 before the first: a scheme's
    // lines run from its "схема" line to the next one's, and the comments
    // right above a "схема" line speak of that scheme.
    std::vector<std::ptrdiff_t> owner(lines.size(), -1);
    std::ptrdiff_t scheme = -1;
    std::size_t commentsFrom = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view word = FirstWord(lines[i]);
        if (word == "схема") {
            ++scheme;
            std::fill(owner.begin() + static_cast<std::ptrdiff_t>(commentsFrom),
                      owner.begin() + static_cast<std::ptrdiff_t>(i), scheme);
        }
        owner[i] = scheme;
        if (!word.empty())
            commentsFrom = i + 1;
    }
    std::string result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool renumbered = owner[i] >= 0 && static_cast<std::size_t>(owner[i]) < schemes.size();
        result += renumbered ? Renumbered(lines[i], schemes[static_cast<std::size_t>(owner[i])]) : std::string(lines[i]);
    }
    return result;
}

std::string WithVariantLine(std::string_view text, std::uint64_t number)
{
    // A byte-order mark stays first, before the line put at the top.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(ByteOrderMark))
        return std::string(ByteOrderMark) + WithVariantLine(text.substr(ByteOrderMark.size()), number);
    const std::string ending = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    const std::string variantLine = "вариант " + std::to_string(number) + ending;
    std::string result;
    bool placed = false;
    for (std::string_view line : Lines(text)) {
        const std::string_view word = FirstWord(line);
        if (!placed && (word == "вариант" || word == "схема")) {
            result += variantLine;
            placed = true;
            if (word == "вариант")
                continue;
        }
        result += line;
    }
    if (!placed) {
        if (!result.empty() && result.back() != '\n')
            result += ending;
        result += variantLine;
    }
    return result;
}

} // namespace packtool
