/*
 * Turns the text of a pack into a Pack, or throws a PackError naming the line at fault. PackParser
 * cuts the text into lines, and ReadLine sends each by its first word to the method that reads it,
 * which takes tokens in order from a LineReader. Element inputs and table rows wait as written in
 * a PendingScheme, because they may name things that come later. FinishScheme turns them into
 * indices at the next «схема» line or the end of the text, so a scheme joins the pack only after
 * its checks pass. The file functions at the end load the bytes within a size limit.
 */
#include "lab/pack/PackReader.h"

#include "lab/pack/PackError.h"
#include "lab/pack/NearestWord.h"
#include "lab/pack/OpenFile.h"
#include "lab/pack/PackLine.h"
#include "lab/pack/PackWords.h"
#include "lab/pack/Quoted.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

namespace labpack {

namespace {

// The words ReadLine acts on, in the same spelling. A keyword added there needs an entry here too,
// or an element could take it as a name and a misspelling of it would get no suggestion.
constexpr std::string_view Keywords[] = {
    "проверка", "вариант", "схема", "операция", "рисунки", "исходная", "эквивалентная", "строки",
    "вход", "выход", "сумматор", "звено",
};

bool IsKeyword(std::string_view word)
{
    return std::find(std::begin(Keywords), std::end(Keywords), word) != std::end(Keywords);
}

std::string LabelText(const SignalLabel &label)
{
    return (label.negated ? "-x" : "x") + std::to_string(label.number);
}

const std::string ArrowExpected = "«->» и сигнал на выходе элемента";

// A word of signs and marks only ("=", "→", "–>"): never a reference. A
// letter is a Latin one, a digit, or any character but those of the
// Latin-1 marks (lead byte 0xC2) and of the punctuation and arrows (0xE2).
bool IsPunctuation(std::string_view word)
{
    // A word of plus and minus signs alone leaves rest empty and does not count as punctuation,
    // since Terms reads a "-" standing apart as the sign of the next term.
    const std::string_view rest = word.substr(std::min(word.find_first_not_of("+-"), word.size()));
    return !rest.empty() && std::none_of(rest.begin(), rest.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || c == '_' || (u >= 0xC0 && u != 0xC2 && u != 0xE2);
    });
}

// An editor's « » or “ ” instead of the plain quote.
bool StartsWithTypographicQuote(std::string_view word)
{
    return word.starts_with("«") || word.starts_with("“") || word.starts_with("„");
}

// Latin letters beside Cyrillic ones in one word: a keyword typed with a
// Latin "с" or "о" looks right and is not.
bool MixesAlphabets(std::string_view word)
{
    const bool latin = std::any_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    const bool other = std::any_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return latin && other;
}

// Where the text stops being well-formed UTF-8 (no overlong forms, no
// surrogates, nothing past U+10FFFF); npos when it is all well-formed.
std::size_t FirstInvalidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The length follows from the lead byte. It is 0 for a byte that starts no character: a
        // continuation byte, 0xC0 and 0xC1, which could only begin overlong forms, and anything
        // above 0xF4.
        const std::size_t length = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3
                                             : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return i;
        // A one-byte character at the end of the text has no next byte, so its own stands in; the
        // tests below use second only when length is above 1.
        const auto second = static_cast<unsigned char>(text[i + 1 < text.size() ? i + 1 : i]);
        if (length > 1 && ((b == 0xE0 && second < 0xA0) || (b == 0xED && second > 0x9F) ||
                           (b == 0xF0 && second < 0x90) || (b == 0xF4 && second > 0x8F)))
            return i;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return i;
        i += length;
    }
    return std::string_view::npos;
}

// The tokens of one line, taken in order; every complaint names the line.
class LineReader {
public:
    LineReader(const std::string &fileName, int line, std::vector<Token> tokens)
        : FFileName(fileName), FLine(line), FTokens(std::move(tokens))
    {
    }

    int Line() const { return FLine; }
    bool AtEnd() const { return FAt == FTokens.size(); }
    bool Next(Token::Kind kind, std::size_t ahead = 0) const
    {
        return FAt + ahead < FTokens.size() && FTokens[FAt + ahead].kind == kind;
    }

    [[noreturn]] void Fail(const std::string &message) const { throw PackError(FFileName, FLine, message); }

    const Token &Take(Token::Kind kind, const std::string &expected)
    {
        // The end is tested before each use of Shown, which reads the current token and has none
        // at the end. A typographic quote gets a hint of its own where a quoted text is due, since
        // the splitter leaves it inside a word.
        if (!Next(kind))
            Fail("ожидается: " + expected + (AtEnd() ? ", а строка кончилась" : ", а написано " + Quoted(Shown())) +
                 (kind == Token::Kind::Text && !AtEnd() && StartsWithTypographicQuote(Shown())
                      ? " (текст пишется в прямых кавычках \"…\")"
                      : ""));
        return FTokens[FAt++];
    }

    const std::string &Peek() const { return FTokens[FAt].text; }
    std::string Word(const std::string &expected) { return Take(Token::Kind::Word, expected).text; }
    std::string Text(const std::string &expected) { return Take(Token::Kind::Text, expected).text; }

    Place TakePlace()
    {
        return Take(Token::Kind::Place, "место элемента в конце строки: @столбец,строка, например @2,1").place;
    }

    void End() const
    {
        if (!AtEnd())
            Fail("лишнее в конце строки: " + Quoted(Shown()));
    }

private:
    std::string Shown() const
    {
        const Token &token = FTokens[FAt];
        switch (token.kind) {
        case Token::Kind::Text: return "\"" + token.text + "\"";
        case Token::Kind::Place: return "@" + std::to_string(token.place.column) + "," + std::to_string(token.place.row);
        default: return token.text;
        }
    }

    // A reference, not a copy: the string must outlive the reader. PackParser passes its own
    // FPack.fileName.
    const std::string &FFileName;
    int FLine;
    std::vector<Token> FTokens;
    std::size_t FAt = 0;
};

// The reference is an element's name or a wire's label as typed, so a minus inside it belongs to
// the label; the junction's own sign is held apart in subtracted.
struct PendingTerm {
    std::string reference;
    bool subtracted = false;
};

// A diagram as written: its elements' inputs still names or labels, since a
// loop may name a wire that a later line makes.
struct PendingDiagram {
    Diagram diagram;
    // terms[i] belongs to diagram.elements[i]: ReadElement appends to both together, and Resolve
    // relies on it.
    std::vector<std::vector<PendingTerm>> terms; // one list per element
};

struct PendingRow {
    std::string reference;
    std::string label;
    int line = 0;
};

struct PendingScheme {
    Scheme scheme;
    std::map<std::string, int> sectionLines; // keyword -> its line, each once a scheme
    PendingDiagram source, equivalent;
    std::vector<PendingRow> rows;
    int askedLine = 0; // the block "звено ? …", 0 for none
};

enum class Section { None, Source, Equivalent, Rows };

class PackParser {
public:
    explicit PackParser(const std::string &fileName) { FPack.fileName = fileName; }

    Pack Parse(std::string_view text)
    {
        // The mark goes first, since it would otherwise become part of the first word and hide its
        // keyword.
        if (text.starts_with("\xEF\xBB\xBF"))
            text.remove_prefix(3); // the byte-order mark a Windows editor may write
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
            throw PackError(FPack.fileName, 0, "файл пуст: в нём нет ни одной схемы");
        if (const std::size_t bad = FirstInvalidUtf8(text); bad != std::string_view::npos)
            throw PackError(FPack.fileName, 1 + static_cast<int>(std::count(text.begin(), text.begin() + bad, '\n')),
                            "текст не в кодировке UTF-8 (не сохранён ли файл в Windows-1251?): сохраните его в UTF-8");
        int line = 0;
        // start may equal the size: a text ending in a line feed has one more, empty, line, which
        // ReadLine skips. Without a final line feed end is the size, and start = end + 1 stops the
        // loop: a text "a", line feed, "b" has lines at 0 and 2, then start is 4.
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            ++line;
            ReadLine(LineReader(FPack.fileName, line, SplitLine(FPack.fileName, line, text.substr(start, end - start))));
            start = end + 1;
        }
        // No «схема» line follows the last scheme, so it is finished here. A file of comments
        // alone passes the blank test above and is refused below.
        FinishScheme();
        if (FPack.schemes.empty())
            throw PackError(FPack.fileName, 0, "в файле нет ни одной схемы: схема начинается строкой «схема»");
        // FPack is a member, so a plain return would copy the whole pack. The parser serves for
        // one text, since its pack is gone afterwards.
        return std::move(FPack);
    }

private:
    void ReadLine(LineReader in)
    {
        if (in.AtEnd())
            return;
        const std::string keyword = in.Word("ключевое слово или имя элемента в начале строки");
        // Keywords are tested before the section, so even among the table rows a keyword opens its
        // own kind of line. An element named by a keyword could therefore never be referred to by
        // a row, and ElementName refuses such names.
        if (keyword == "проверка" || keyword == "вариант")
            ReadPackSetting(in, keyword);
        else if (keyword == "схема")
            StartScheme(in);
        else if (keyword == "операция" || keyword == "рисунки" || keyword == "исходная" ||
                 keyword == "эквивалентная" || keyword == "строки")
            ReadSchemePart(in, keyword);
        else if (keyword == "вход" || keyword == "выход" || keyword == "сумматор" || keyword == "звено")
            ReadElement(in, keyword);
        else if (FSection == Section::Rows)
            ReadRow(in, keyword);
        else
            in.Fail("неизвестное слово " + Quoted(keyword) +
                    (MixesAlphabets(keyword) ? " (в нём латинские буквы вперемешку с русскими)" : "") + ": " +
                    UnknownWordHint(in, keyword));
    }

    std::string UnknownWordHint(const LineReader &in, const std::string &word) const
    {
        // A near keyword wins over the hints by section: "суматор" is one letter off «сумматор».
        // Failing that, a quoted text after the word suggests a table row written outside
        // «строки».
        if (const std::string nearest = NearestWord(word, Keywords); !nearest.empty())
            return "может быть, " + Quoted(nearest) + "?";
        if (FSection == Section::None)
            return FScheme ? "часть схемы — «операция», «рисунки», «исходная», «эквивалентная» или «строки»"
                           : "строка начинается ключевым словом, например «схема»";
        return std::string("элемент схемы — «вход», «выход», «сумматор» или «звено»") +
               (in.Next(Token::Kind::Text) ? "; строки таблицы ответа пишутся после строки «строки»" : "");
    }

    void ReadPackSetting(LineReader &in, const std::string &keyword)
    {
        // FScheme is set by the first «схема» line and stays set until the end of the text,
        // because StartScheme refills it straight after FinishScheme empties it.
        if (FScheme)
            in.Fail(Quoted(keyword) + " пишется в начале файла, до первой схемы");
        if (!FSettingLines.emplace(keyword, in.Line()).second)
            in.Fail(Quoted(keyword) + " уже задан в строке " + std::to_string(FSettingLines[keyword]));
        const std::string value = in.Word(keyword == "проверка" ? "«списком» или «точная»" : "номер варианта");
        if (keyword == "проверка") {
            if (value != "списком" && value != "точная")
                in.Fail("после «проверка» пишется «списком» или «точная», а не " + Quoted(value));
            FPack.check = value == "точная" ? CheckKind::Exact : CheckKind::List;
        } else {
            // Length and digits are tested before std::stoi, which would throw an exception of its
            // own without a line. A value that fails becomes 0 and falls to the range test:
            // "12345" and "-5" are refused there, while "0012" is 12.
            const bool number = value.size() <= 4 && value.find_first_not_of("0123456789") == std::string::npos;
            FPack.variant = number ? std::stoi(value) : 0;
            if (FPack.variant < 1 || FPack.variant > MaxVariant)
                in.Fail("номер варианта — число от 1 до " + std::to_string(MaxVariant) + ", а не " + Quoted(value));
        }
        in.End();
    }

    void StartScheme(LineReader &in)
    {
        in.End();
        // The previous scheme is finished before the count is tested, so the count covers every
        // earlier scheme: on the tenth «схема» line it is 9, and that line is refused.
        FinishScheme();
        if (static_cast<int>(FPack.schemes.size()) == MaxSchemes)
            in.Fail("схем больше " + std::to_string(MaxSchemes) + ": счётчик «N из M» показывает одну цифру");
        FScheme.emplace();
        FScheme->scheme.line = in.Line();
        FSection = Section::None;
    }

    void ReadSchemePart(LineReader &in, const std::string &keyword)
    {
        if (!FScheme)
            in.Fail(Quoted(keyword) + " вне схемы: схема начинается строкой «схема»");
        // The parts of a scheme may come in any order, since references are resolved in
        // FinishScheme, but each may stand there once. On a repeat emplace keeps the first line,
        // which the message names.
        if (const auto [at, added] = FScheme->sectionLines.emplace(keyword, in.Line()); !added)
            in.Fail(Quoted(keyword) + " уже есть в этой схеме, в строке " + std::to_string(at->second));
        Scheme &scheme = FScheme->scheme;
        // A part of one line closes the section before it: an element line after «операция» is
        // refused, not added to the last diagram.
        FSection = Section::None;
        if (keyword == "операция") {
            scheme.operation = in.Text("текст операции в кавычках");
            if (scheme.operation.empty())
                in.Fail("текст операции пуст");
        } else if (keyword == "рисунки") {
            scheme.sourcePicture = Picture(in, "имя рисунка исходной схемы");
            scheme.equivalentPicture = Picture(in, "имя рисунка эквивалентной схемы");
        } else if (keyword == "исходная") {
            FSection = Section::Source;
            FScheme->source.diagram.line = in.Line();
        } else if (keyword == "эквивалентная") {
            FSection = Section::Equivalent;
            FScheme->equivalent.diagram.line = in.Line();
        } else {
            FSection = Section::Rows;
        }
        in.End();
    }

    std::string Picture(LineReader &in, const std::string &expected)
    {
        const std::string name = in.Word(expected);
        CheckPictureName(FPack.fileName, in.Line(), name);
        // By its lower-case form: on Windows "A1.bmp" and "a1.bmp" are one file.
        std::string folded = name;
        std::transform(folded.begin(), folded.end(), folded.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        // FPictureLines lasts for the whole pack, so names clash between schemes as well as within
        // one line. "A1.bmp" and a later "a1.bmp" both fold to "a1.bmp". Only the Latin capitals
        // are folded.
        if (const auto [at, added] = FPictureLines.emplace(folded, in.Line()); !added)
            in.Fail("рисунок " + Quoted(name) + " уже назван в строке " + std::to_string(at->second) +
                    (folded == name ? "" : " (большие и малые буквы в Windows — одно имя)") +
                    ": у каждой схемы свои два рисунка");
        return name;
    }

    // A name the instructor gives an element; it must not read as a keyword,
    // a signal or a signed term.
    std::string ElementName(LineReader &in, const std::string &name)
    {
        // Each kind of name refused here would be misread in a reference: a keyword opens a line
        // of its own kind, a name like a signal could be taken for a wire's label, and a leading
        // sign would be taken off by Terms as the junction's own.
        if (IsKeyword(name))
            in.Fail("имя элемента " + Quoted(name) + " совпадает с ключевым словом");
        if (LooksLikeLabel(name))
            in.Fail("имя элемента " + Quoted(name) + " похоже на сигнал: сигнал пишется после «->», имя — другое слово");
        if (name.starts_with('+') || name.starts_with('-'))
            in.Fail("имя элемента " + Quoted(name) + " не может начинаться со знака");
        return name;
    }

    void ReadElement(LineReader &in, const std::string &keyword)
    {
        if (FSection != Section::Source && FSection != Section::Equivalent)
            in.Fail(Quoted(keyword) + " вне диаграммы: элементы пишутся после «исходная» или «эквивалентная»");
        Element element;
        element.line = in.Line();
        std::vector<PendingTerm> terms;
        if (keyword == "вход") {
            element.kind = ElementKind::Input;
            // An input's name and label are the same word, so Find reaches it by name before
            // looking at labels.
            element.name = in.Word("сигнал входа, например x1");
            element.label = ParseLabel(FPack.fileName, in.Line(), element.name);
        } else if (keyword == "выход") {
            element.kind = ElementKind::Output;
            // The word is kept whole: "-x2" here is the label of a wire, because only a junction
            // subtracts, and the same goes for the input of a block below. An output keeps an
            // empty name, and Find and the name check pass it over.
            terms.push_back({in.Word("элемент или сигнал, который выходит из системы"), false});
        } else {
            if (keyword == "сумматор") {
                element.kind = ElementKind::Junction;
                // The colon is looked for one token past the name, before the name is taken. In
                // "сумматор: x1, x2 -> x3" the token in that place is x1, so the missing name gets
                // this message instead of the general one.
                if (!in.Next(Token::Kind::Colon, 1))
                    in.Fail("у сумматора нет имени или «:» после него: пишется «сумматор С1: x1, x2 -> x3»");
                element.name = ElementName(in, in.Word("имя сумматора, например С1"));
            } else {
                element.kind = ElementKind::Block;
                ReadBlockHead(in, element);
            }
            in.Take(Token::Kind::Colon, "«:» после " + std::string(keyword == "сумматор" ? "имени сумматора" : "звена"));
            terms = element.kind == ElementKind::Junction ? Terms(in)
                                                          : std::vector<PendingTerm>{{in.Word("вход звена"), false}};
            in.Take(Token::Kind::Arrow, ArrowExpected);
            element.label = ParseLabel(FPack.fileName, in.Line(), in.Word("сигнал на выходе элемента, например x3"));
        }
        element.place = in.TakePlace();
        in.End();
        PendingDiagram &diagram = FSection == Section::Source ? FScheme->source : FScheme->equivalent;
        diagram.diagram.elements.push_back(std::move(element));
        diagram.terms.push_back(std::move(terms));
    }

    // "[ИМЯ] [?] ФУНКЦИЯ" before the colon. The function may hold blanks
    // ("W1 + W2"); a first word is the block's name when the next word
    // continues no expression: it starts with no sign but a minus written
    // onto it ("И -1", "Д W1", "Wэкв W1·W2").
    void ReadBlockHead(LineReader &in, Element &element)
    {
        std::vector<std::string> words{in.Word("передаточная функция звена: W1, W1·W2, W1/(1+W1·W2), W1(-1) или число")};
        while (in.Next(Token::Kind::Word))
            words.push_back(in.Word(""));
        std::size_t first = 0;
        std::string name;
        const bool asked = words[0] == "?" || (words.size() > 1 && words[1] == "?");
        // "И -1" gives the name «И» and the function "-1". "W1 + W2" and "W1 - W2" stay whole,
        // because a "+" continues an expression and so does a minus with nothing after it. With a
        // "?" the name is simply the word before it, if there is one.
        if (asked ? words[0] != "?" : words.size() > 1 && StartsName(words[0]) && StartsOwnTransfer(words[1])) {
            name = ElementName(in, words[0]);
            first = 1;
        }
        // first now points at the function's first word: 0 for "W1", 1 for "И -1" or "? W1", 2 for
        // "Wэкв ? W1". Being equal to the word count means that nothing follows the "?".
        first += asked ? 1 : 0;
        if (first == words.size())
            in.Fail("у звена «?» нет передаточной функции: пишется «звено ? W1·W2/(1+W1·W2·H): x1 -> x2», "
                    "студент видит «?», а функция — ключ");
        std::string text = words[first];
        for (std::size_t i = first + 1; i < words.size(); ++i)
            text += " " + words[i];
        element.transfer = ParseTransfer(FPack.fileName, in.Line(), text);
        element.transfer.asked = asked;
        // Without a name of its own the block is called by its function and skips the checks of
        // ElementName, so "-1" can be a name this way. A name with blanks, such as "W1 + W2",
        // equals no single word, so a reference reaches that block only by its label.
        element.name = name.empty() ? text : name;
        if (asked && FSection != Section::Equivalent)
            in.Fail("звено «?» пишется в эквивалентной схеме: студент находит его функцию по исходной");
        // askedLine belongs to the pending scheme, so each scheme may have one such block.
        if (asked && FScheme->askedLine != 0)
            in.Fail("в схеме уже есть звено «?» (строка " + std::to_string(FScheme->askedLine) +
                    "): студент находит одну передаточную функцию");
        if (asked)
            FScheme->askedLine = in.Line();
    }

    static bool StartsName(std::string_view word)
    {
        return word.find_first_of("()") == std::string_view::npos && OperationAtEnd(word) == 0;
    }

    static bool StartsOwnTransfer(std::string_view word)
    {
        const char sign = OperationAtStart(word);
        // 0 stands for a word that opens with no sign. An opening parenthesis starts a function
        // too: "Д (1+W1)" names the block «Д». A minus counts when the word does not also end in
        // one, so "-1" passes and a lone "-" does not.
        return sign == 0 || sign == '(' || (sign == '-' && OperationAtEnd(word) != '-');
    }

    // "x6, -x2, x3": each term a junction's sign, then a reference; a wire
    // labelled -x2 is named after an explicit sign, "+-x2".
    std::vector<PendingTerm> Terms(LineReader &in)
    {
        std::vector<PendingTerm> terms;
        // Holds the sign of a word that was a sign alone until the next word comes: "- x2" and
        // "-x2" both give x2 subtracted.
        std::optional<bool> pendingSign;
        while (in.Next(Token::Kind::Word) || in.Next(Token::Kind::Comma)) {
            if (in.Next(Token::Kind::Comma)) {
                in.Take(Token::Kind::Comma, "");
                continue;
            }
            // The current token is a word here, so this Take cannot succeed: it is called for its
            // message, which says that «->» is expected and shows what was written.
            if (IsPunctuation(in.Peek()))
                in.Take(Token::Kind::Arrow, ArrowExpected); // "=", "→" or "–>" where "->" belongs
            std::string word = in.Word("");
            bool subtracted = false;
            if (pendingSign) {
                // After a separate sign the word is taken whole: "- -x2" subtracts the wire
                // labelled -x2, as "--x2" does in one word, where just the first sign is taken
                // off.
                subtracted = *pendingSign;
                pendingSign.reset();
            } else if (word.starts_with('+') || word.starts_with('-')) {
                subtracted = word[0] == '-';
                word.erase(0, 1);
                if (word.empty()) {
                    pendingSign = subtracted;
                    continue;
                }
            }
            terms.push_back({word, subtracted});
        }
        if (pendingSign)
            in.Fail("знак без слагаемого перед «->»");
        if (terms.size() < 2)
            in.Fail("у сумматора должно быть хотя бы два входа");
        if (static_cast<int>(terms.size()) > MaxCellItems)
            in.Fail("у сумматора " + std::to_string(terms.size()) + " входов, а в ячейку ответа помещается не больше " +
                    std::to_string(MaxCellItems) + " сигналов");
        return terms;
    }

    void ReadRow(LineReader &in, const std::string &reference)
    {
        if (static_cast<int>(FScheme->rows.size()) == MaxElementRows)
            in.Fail("строк таблицы больше " + std::to_string(MaxElementRows));
        // The reference stays a word until FinishScheme, so «строки» may stand before
        // «эквивалентная».
        PendingRow row{reference, in.Text("подпись строки таблицы в кавычках, например \"Первый сумматор\""), in.Line()};
        if (row.label.empty())
            in.Fail("подпись строки таблицы пуста");
        in.End();
        FScheme->rows.push_back(std::move(row));
    }

    // The scheme started last, checked whole and resolved, joins the pack.
    void FinishScheme()
    {
        if (!FScheme)
            return;
        PendingScheme &pending = *FScheme;
        // The steps below count on all five parts being there; the line looked up for «строки»,
        // for one, would otherwise be 0.
        for (const char *part : {"операция", "рисунки", "исходная", "эквивалентная", "строки"})
            if (!pending.sectionLines.contains(part))
                throw PackError(FPack.fileName, pending.scheme.line, "в схеме нет части " + Quoted(part));
        Resolve(pending.source, "исходной");
        Resolve(pending.equivalent, "эквивалентной");
        CheckLookAlikeNames(pending);
        if (pending.rows.empty())
            throw PackError(FPack.fileName, pending.sectionLines["строки"],
                            "после «строки» нет ни одной строки таблицы: имя элемента и подпись в кавычках");
        std::map<int, int> rowOf; // element -> line of its row
        for (const PendingRow &row : pending.rows) {
            // Rows are keyed by the element's index, not by the word written, so an element given
            // once by name and once by label is caught as a repeat.
            const int element = Find(pending.equivalent.diagram, row.reference, row.line, "эквивалентной");
            if (const auto [at, added] = rowOf.emplace(element, row.line); !added)
                throw PackError(FPack.fileName, row.line,
                                "элемент " + Quoted(row.reference) + " уже стоит в строке таблицы на строке " +
                                    std::to_string(at->second));
            pending.scheme.rows.push_back({element, row.label, row.line});
        }
        // The diagrams are moved last, since Find above still reads the equivalent one. The
        // indices in rows and inputs stay right, because moving keeps the elements in order.
        pending.scheme.source = std::move(pending.source.diagram);
        pending.scheme.equivalent = std::move(pending.equivalent.diagram);
        FPack.schemes.push_back(std::move(pending.scheme));
        FScheme.reset();
    }

    // Two names of one scheme that look the same are two unknowns where the
    // instructor meant one: a Cyrillic "Н" typed beside a Latin "H".
    void CheckLookAlikeNames(const PendingScheme &pending) const
    {
        // A Latin "H" and a Cyrillic "Н" share one look-alike form. The first name seen under a
        // form is kept, and the same name seen again passes. One map serves both diagrams, so a
        // clash between them is found too.
        std::map<std::string, std::pair<std::string, int>> seen; // look-alike form -> name and its line
        for (const PendingDiagram *diagram : {&pending.source, &pending.equivalent})
            for (const Element &element : diagram->diagram.elements)
                if (element.kind == ElementKind::Block)
                    for (const std::string &name : Names(element.transfer.expression))
                        if (const auto [at, added] = seen.emplace(LookAlike(name), std::pair{name, element.line});
                            !added && at->second.first != name)
                            throw PackError(FPack.fileName, element.line,
                                            "обозначение " + Quoted(name) + " выглядит так же, как " +
                                                Quoted(at->second.first) + " строки " +
                                                std::to_string(at->second.second) +
                                                ", но в одном из них латинские буквы вместо русских: "
                                                "это были бы две разные неизвестные");
    }

    // The element a reference means: an element's name first, else the one
    // wire that carries the label.
    int Find(const Diagram &diagram, const std::string &reference, int line, const std::string &whose) const
    {
        // A name goes before a label: "x1" means the input x1 even where another wire also carries
        // x1. Outputs are passed over, having no wire to refer to. Returning the first match
        // relies on Resolve having refused repeated names.
        const auto &elements = diagram.elements;
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (elements[i].kind != ElementKind::Output && elements[i].name == reference)
                return static_cast<int>(i);
        if (!LooksLikeLabel(reference)) {
            const std::string missing = "в " + whose + " схеме нет элемента " + Quoted(reference);
            for (const Element &e : elements)
                if (e.kind != ElementKind::Output && LookAlike(e.name) == LookAlike(reference))
                    throw PackError(FPack.fileName, line,
                                    missing + ": имя элемента " + Quoted(e.name) + " строки " + std::to_string(e.line) +
                                        " выглядит так же, но в одном из имён латинские буквы вместо русских");
            throw PackError(FPack.fileName, line, missing);
        }
        // Labels compare by number and sign, so x2 does not find a wire labelled -x2.
        const SignalLabel label = ParseLabel(FPack.fileName, line, reference);
        std::vector<std::size_t> carriers;
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (elements[i].kind != ElementKind::Output && elements[i].label == label)
                carriers.push_back(i);
        if (carriers.empty())
            throw PackError(FPack.fileName, line,
                            "в " + whose + " схеме нет провода с сигналом " + Quoted(reference) +
                                (label.negated ? " (минус перед сигналом — часть подписи провода, как у выхода "
                                                 "звена «-1»; вычитают только на входе сумматора, одним минусом: «-x" +
                                                     std::to_string(label.number) + "»)"
                                               : ""));
        if (carriers.size() > 1)
            throw PackError(FPack.fileName, line,
                            "сигнал " + Quoted(reference) + " несут несколько проводов (строки " +
                                std::to_string(elements[carriers[0]].line) + " и " +
                                std::to_string(elements[carriers[1]].line) +
                                "): назовите элемент по имени");
        return static_cast<int>(carriers[0]);
    }

    void Resolve(PendingDiagram &pending, const std::string &whose)
    {
        Diagram &diagram = pending.diagram;
        auto fail = [&](int line, const std::string &message) { throw PackError(FPack.fileName, line, message); };
        const auto has = [&](ElementKind kind) {
            return std::any_of(diagram.elements.begin(), diagram.elements.end(),
                               [kind](const Element &e) { return e.kind == kind; });
        };
        if (diagram.elements.empty())
            fail(diagram.line, "в " + whose + " схеме нет ни одного элемента");
        if (!has(ElementKind::Input))
            fail(diagram.line, "в " + whose + " схеме нет ни одного входа");
        if (!has(ElementKind::Output))
            fail(diagram.line, "в " + whose + " схеме нет ни одного выхода");
        // Outputs have empty names and two of them would clash, so names leave them out. Places
        // count them, since each takes a cell of the picture.
        std::map<std::string, int> nameLines;
        std::map<std::pair<int, int>, int> placeLines;
        for (const Element &element : diagram.elements) {
            if (element.kind != ElementKind::Output)
                if (const auto [at, added] = nameLines.emplace(element.name, element.line); !added)
                    fail(element.line, "имя " + Quoted(element.name) + " уже есть в этой схеме (строка " +
                                           std::to_string(at->second) + ")" +
                                           (element.kind == ElementKind::Block && element.name == element.transfer.text
                                                ? ": два звена одной функции различаются именами, например «звено Д " +
                                                      element.name + ": ...»"
                                                : ""));
            const std::pair cell{element.place.column, element.place.row};
            if (const auto [at, added] = placeLines.emplace(cell, element.line); !added)
                fail(element.line, "место @" + std::to_string(cell.first) + "," + std::to_string(cell.second) +
                                       " уже занято элементом строки " + std::to_string(at->second));
        }
        // A second pass, once all names are known to differ, because a loop may refer to an
        // element further down. uses[i] counts the inputs that element i's wire feeds.
        std::vector<int> uses(diagram.elements.size(), 0);
        for (std::size_t i = 0; i < diagram.elements.size(); ++i) {
            Element &element = diagram.elements[i];
            for (const PendingTerm &term : pending.terms[i]) {
                const int source = Find(diagram, term.reference, element.line, whose);
                // Just the direct loop is refused; a loop that passes through another element is
                // allowed.
                if (source == static_cast<int>(i))
                    fail(element.line, "элемент " + Quoted(element.name) + " берёт на вход собственный выход");
                element.inputs.push_back({source, term.subtracted});
                ++uses[source];
            }
        }
        // This waits until every input is resolved, since the last element may be the one that
        // uses the first. An output has no wire and is not tested.
        for (std::size_t i = 0; i < diagram.elements.size(); ++i) {
            const Element &element = diagram.elements[i];
            if (element.kind == ElementKind::Input && uses[i] == 0)
                fail(element.line, "вход " + element.name + " никуда не подан: подайте его на вход элемента или на «выход»");
            if (element.kind != ElementKind::Input && element.kind != ElementKind::Output && uses[i] == 0)
                fail(element.line, "выход элемента " + Quoted(element.name) + " (сигнал " + LabelText(element.label) +
                                       ") никуда не идёт: подайте его на вход элемента или на «выход»");
        }
    }

    Pack FPack;
    std::optional<PendingScheme> FScheme;
    Section FSection = Section::None;
    std::map<std::string, int> FSettingLines;
    std::map<std::string, int> FPictureLines;
};

[[noreturn]] void RefuseSize(const std::string &fileName)
{
    throw PackError(fileName, 0, "файл больше " + std::to_string(MaxPackFileBytes / 1024) + " КиБ: это не набор схем");
}

} // namespace

Pack ReadPack(const std::string &fileName, std::string_view text)
{
    if (text.size() > MaxPackFileBytes)
        RefuseSize(fileName);
    return PackParser(fileName).Parse(text);
}

std::optional<std::string> ReadBoundedFile(const std::string &utf8Path, std::size_t limit)
{
    const File file = OpenToRead(utf8Path);
    // errno is read straight after the opening, before another call can change it. Nothing lying
    // at the path is an ordinary answer, nullopt; any other failure throws below.
    if (!file && errno == ENOENT)
        return std::nullopt;
    const auto cannotRead = [&] {
        return PackError(utf8Path, 0, "файл не читается: это не файл, нет прав на чтение или он занят другой программой");
    };
    if (!file)
        throw cannotRead();
    // One byte more than the limit is asked for, so a result longer than the limit tells the
    // caller that the file is too big without reading it all: with a limit of 10, a file of 50
    // bytes gives 11. An empty file gives an empty string, not nullopt.
    std::string bytes(limit + 1, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    // fread returns a short count both at the end of the file and on an error; ferror tells them
    // apart.
    if (std::ferror(file.get()))
        throw cannotRead();
    return bytes;
}

std::optional<std::string> ReadPackText(const std::string &utf8Path)
{
    std::optional<std::string> text = ReadBoundedFile(utf8Path, MaxPackFileBytes);
    if (text && text->size() > MaxPackFileBytes)
        RefuseSize(utf8Path);
    return text;
}

} // namespace labpack
