/*
 * Cuts one line of a pack into tokens, or throws a PackError naming that line. SplitLine first
 * looks through the whole line for control characters, comments and quotes included, then hands it
 * to a LineSplitter. Split chooses by the current character, and each branch moves FAt past what
 * it took. A place is read and checked against the grid here, so later code receives it as numbers
 * within range.
 */
#include "lab/pack/PackLine.h"

#include "lab/pack/PackError.h"

namespace labpack {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A character that ends a word: a blank or the start of another token.
bool EndsWord(std::string_view text, std::size_t at)
{
    // at must lie inside the text. A minus ends a word only as part of "->", so "-x2" and "W1(-1)"
    // stay whole words.
    const char c = text[at];
    return IsBlank(c) || c == ',' || c == ':' || c == '"' || c == '#' || c == '@' ||
           (c == '-' && at + 1 < text.size() && text[at + 1] == '>');
}

class LineSplitter {
public:
    LineSplitter(const std::string &fileName, int line, std::string_view text)
        : FFileName(fileName), FLine(line), FText(text)
    {
    }

    std::vector<Token> Split()
    {
        std::vector<Token> tokens;
        // The blanks are skipped before each test of the condition, so blanks at the end of a line
        // make no empty word.
        while (SkipBlanks(), FAt < FText.size() && FText[FAt] != '#') {
            const char c = FText[FAt];
            if (c == ',' || c == ':') {
                tokens.push_back({c == ',' ? Token::Kind::Comma : Token::Kind::Colon, std::string(1, c), {}});
                ++FAt;
            } else if (c == '-' && FAt + 1 < FText.size() && FText[FAt + 1] == '>') {
                tokens.push_back({Token::Kind::Arrow, "->", {}});
                FAt += 2;
            } else if (c == '"') {
                tokens.push_back({Token::Kind::Text, QuotedText(), {}});
            } else if (c == '@') {
                tokens.push_back({Token::Kind::Place, {}, ReadPlace()});
            } else {
                // Whatever could end a word was handled above, so a word takes at least one
                // character and the loop moves on. A lone "-" becomes a word.
                const std::size_t start = FAt;
                while (FAt < FText.size() && !EndsWord(FText, FAt))
                    ++FAt;
                tokens.push_back({Token::Kind::Word, std::string(FText.substr(start, FAt - start)), {}});
            }
        }
        return tokens;
    }

private:
    [[noreturn]] void Fail(const std::string &message) const { throw PackError(FFileName, FLine, message); }

    void SkipBlanks()
    {
        while (FAt < FText.size() && IsBlank(FText[FAt]))
            ++FAt;
    }

    std::string QuotedText()
    {
        // There is no escape for a quote inside the text: the next one closes it. Commas, "#" and
        // "->" in between are plain text.
        const std::size_t close = FText.find('"', FAt + 1);
        if (close == std::string_view::npos)
            Fail("кавычки не закрыты: текст пишется в двойных кавычках на одной строке");
        std::string text(FText.substr(FAt + 1, close - FAt - 1));
        FAt = close + 1;
        return text;
    }

    // A number of at most three digits: anything longer is off the grid anyway.
    int Number()
    {
        SkipBlanks();
        int value = 0, digits = 0;
        // The value stops growing at the fourth digit, so a long number cannot overflow: "1234"
        // goes 1, 12, 123, 1000, and ReadPlace then refuses it.
        for (; FAt < FText.size() && IsDigit(FText[FAt]); ++FAt, ++digits)
            value = digits < 3 ? value * 10 + (FText[FAt] - '0') : 1000;
        if (digits == 0)
            Fail("место элемента пишется как @столбец,строка, например @2,1");
        return value;
    }

    Place ReadPlace()
    {
        ++FAt; // '@'
        Place place;
        place.column = Number();
        // The comma of a place is taken here and never becomes a Comma token.
        SkipBlanks();
        if (FAt >= FText.size() || FText[FAt] != ',')
            Fail("место элемента пишется как @столбец,строка, например @2,1");
        ++FAt;
        place.row = Number();
        if (place.column < 1 || place.column > MaxColumns || place.row < 1 || place.row > MaxRows)
            Fail("место @" + std::to_string(place.column) + "," + std::to_string(place.row) +
                 " вне сетки рисунка: столбцы от 1 до " + std::to_string(MaxColumns) + ", строки от 1 до " +
                 std::to_string(MaxRows));
        return place;
    }

    const std::string &FFileName;
    int FLine;
    std::string_view FText;
    std::size_t FAt = 0;
};

} // namespace

std::vector<Token> SplitLine(const std::string &fileName, int line, std::string_view text)
{
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if ((code < 0x20 && c != '\t' && c != '\r') || code == 0x7F)
            throw PackError(fileName, line,
                            "управляющий символ с кодом " + std::to_string(code) + ": это не текстовый файл?");
    }
    return LineSplitter(fileName, line, text).Split();
}

} // namespace labpack
