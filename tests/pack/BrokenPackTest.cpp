// Every fault an instructor can make names the file, the line and what is
// wrong: a small good pack, broken by one changed line a case.
#include "lab/pack/PackError.h"
#include "lab/pack/PackReader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace labpack;

namespace {

const std::vector<std::string> Base = {
    "проверка списком",             // 1
    "схема",                        // 2
    "  операция \"o\"",             // 3
    "  рисунки a.bmp b.bmp",        // 4
    "  исходная",                   // 5
    "    вход x1 @1,1",             // 6
    "    звено W1: x1 -> x2 @2,1",  // 7
    "    выход x2 @3,1",            // 8
    "  эквивалентная",              // 9
    "    вход x1 @1,1",             // 10
    "    вход x3 @1,2",             // 11
    "    сумматор С: x1, -x3 -> x4 @2,1", // 12
    "    звено W1: С -> x2 @3,1",   // 13
    "    выход x2 @4,1",            // 14
    "  строки",                     // 15
    "    W1 \"W1\"",                // 16
    "    С \"Сумматор\"",           // 17
};
constexpr int SchemeLines = 16; // lines 2..17

// Ending a replacement: the pack ends there.
const std::string Cut = "\x01cut";

struct BrokenCase {
    const char *name;
    int line;         // the base line replaced
    std::string text; // its replacement, which may hold several lines or end in Cut
    int errorLine;    // 0: the whole file
    const char *fragment;
};

void PrintTo(const BrokenCase &c, std::ostream *out) { *out << c.name; }

std::string Repeat(const std::string &text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Nine more copies of the scheme, each with pictures of its own.
std::string NineMoreSchemes()
{
    std::string out = Base[16];
    for (int copy = 1; copy <= 9; ++copy)
        for (int line = 1; line <= SchemeLines; ++line)
            out += "\n" + (line == 3 ? "  рисунки a" + std::to_string(copy) + ".bmp b" + std::to_string(copy) + ".bmp"
                                     : Base[line]);
    return out;
}

std::string Broken(const BrokenCase &c)
{
    std::string text;
    for (int line = 1; line <= static_cast<int>(Base.size()); ++line) {
        if (line == c.line && c.text.ends_with(Cut))
            return text + c.text.substr(0, c.text.size() - Cut.size());
        text += (line == c.line ? c.text : Base[line - 1]) + "\n";
    }
    return text;
}

const BrokenCase Cases[] = {
    {"UnknownKeyword", 6, "    вохд x1 @1,1", 6, "неизвестное слово «вохд»"},
    {"KeywordWithLatinLetter", 2, "cхема", 2, "латинские буквы вперемешку с русскими"},
    {"UnknownTopLevelKeyword", 1, "проверки списком", 1, "неизвестное слово «проверки»"},
    {"MisspelledElement", 12, "    суматор С: x1, -x3 -> x4 @2,1", 12, "«суматор»: может быть, «сумматор»?"},
    {"MisspelledPart", 15, "  строка", 15, "«строка»: может быть, «строки»?"},
    {"UnknownPart", 4, "  картинки a.bmp b.bmp", 4, "часть схемы — «операция», «рисунки»"},
    {"RowsWithoutRowsPart", 15, "", 16, "строки таблицы ответа пишутся после строки «строки»"},
    {"UnknownElement", 13, "    звено W1: С7 -> x2 @3,1", 13, "нет элемента «С7»"},
    {"ReferenceToNoWire", 13, "    звено W1: x5 -> x2 @3,1", 13, "нет провода с сигналом «x5»"},
    {"NegatedReferenceToNoWire", 13, "    звено W1: -x4 -> x2 @3,1", 13, "вычитают только на входе сумматора"},
    {"SubtractedTwice", 12, "    сумматор С: x1, --x3 -> x4 @2,1", 12, "одним минусом: «-x3»"},
    {"ElementWireGoesNowhere", 14, "    выход С @4,1", 13, "выход элемента «W1» (сигнал x2) никуда не идёт"},
    {"InputGoesNowhere", 12, "    сумматор С: x1, -x1 -> x4 @2,1", 11, "вход x3 никуда не подан"},
    {"AmbiguousReference", 12, "    сумматор С: x1, -x3 -> x2 @2,1", 14, "сигнал «x2» несут несколько проводов (строки 12 и 13)"},
    {"SelfReference", 13, "    звено W1: W1 -> x2 @3,1", 13, "собственный выход"},
    {"RowNamesNoElement", 17, "    С9 \"Сумматор\"", 17, "в эквивалентной схеме нет элемента «С9»"},
    {"RowTwice", 17, "    W1 \"Сумматор\"", 17, "уже стоит в строке таблицы на строке 16"},
    {"RowWithoutLabel", 17, "    С", 17, "подпись строки таблицы в кавычках"},
    {"SignalZero", 11, "    вход x0 @1,2", 11, "сигнала x0 не бывает: пустая ячейка ответа хранит 0"},
    {"SignalTen", 12, "    сумматор С: x1, -x3 -> x10 @2,1", 12, "«x10» вне x1..x9"},
    {"CyrillicX", 10, "    вход х1 @1,1", 10, "русская буква «х»: нужна латинская x"},
    {"CyrillicXInReference", 14, "    выход х2 @4,1", 14, "русская буква «х»"},
    {"CapitalX", 10, "    вход X1 @1,1", 10, "строчной латинской x"},
    {"NotASignal", 12, "    сумматор С: x1, -x3 -> y4 @2,1", 12, "ожидался сигнал от x1 до x9"},
    {"ElevenRows", 17, Base[16] + Repeat("\n    x1 \"a\"", 9), 26, "строк таблицы больше 10"},
    {"JunctionOfElevenInputs", 12, "    сумматор С: x1 x1 x1 x1 x1 x1 x1 x1 x1 x1 -x3 -> x4 @2,1", 12,
     "у сумматора 11 входов, а в ячейку ответа помещается не больше 10"},
    {"JunctionOfOneInput", 12, "    сумматор С: x1 -> x4 @2,1", 12, "хотя бы два входа"},
    {"TenSchemes", 17, NineMoreSchemes(), 17 + 8 * SchemeLines + 1, "схем больше 9"},
    {"PlaceOffTheGrid", 6, "    вход x1 @7,1", 6, "место @7,1 вне сетки рисунка: столбцы от 1 до 6, строки от 1 до 4"},
    {"PlaceRowZero", 6, "    вход x1 @1,0", 6, "вне сетки рисунка"},
    {"PlaceMalformed", 6, "    вход x1 @1", 6, "@столбец,строка"},
    {"NoPlace", 6, "    вход x1", 6, "место элемента в конце строки"},
    {"TwoElementsOnOneCell", 7, "    звено W1: x1 -> x2 @1,1", 7, "место @1,1 уже занято элементом строки 6"},
    {"DuplicateName", 13, "    сумматор С: С, x1 -> x2 @3,1", 13, "имя «С» уже есть в этой схеме (строка 12)"},
    {"TwoBlocksOfOneTransfer", 11, "    звено W1: x1 -> x3 @1,2", 13, "два звена одной функции различаются именами"},
    {"NameLikeASignal", 12, "    сумматор x5: x1, -x3 -> x4 @2,1", 12, "похоже на сигнал"},
    {"JunctionWithoutName", 12, "    сумматор x1, -x3 -> x4 @2,1", 12, "у сумматора нет имени"},
    {"NameLikeAKeyword", 12, "    сумматор звено: x1, -x3 -> x4 @2,1", 12, "совпадает с ключевым словом"},
    {"NoOperation", 3, "", 2, "в схеме нет части «операция»"},
    {"OperationNotQuoted", 3, "  операция o", 3, "ожидается: текст операции в кавычках, а написано «o»"},
    {"EmptyOperation", 3, "  операция \"\"", 3, "текст операции пуст"},
    {"NoPictures", 4, "", 2, "в схеме нет части «рисунки»"},
    {"NoEquivalentDiagram", 9, Cut, 2, "в схеме нет части «эквивалентная»"},
    {"NoRowsPart", 15, Cut, 2, "в схеме нет части «строки»"},
    {"NoRows", 16, Cut, 15, "нет ни одной строки таблицы"},
    {"DiagramWithoutOutput", 14, "", 9, "в эквивалентной схеме нет ни одного выхода"},
    {"PartTwice", 15, "  исходная", 15, "«исходная» уже есть в этой схеме, в строке 5"},
    {"ElementOutsideDiagram", 5, "  строки", 6, "«вход» вне диаграммы"},
    {"PartOutsideScheme", 1, "операция \"o\"", 1, "«операция» вне схемы"},
    {"SettingInsideScheme", 16, "    проверка точная", 16, "до первой схемы"},
    {"UnknownCheck", 1, "проверка строгая", 1, "«списком» или «точная»"},
    {"VariantZero", 1, "вариант 0", 1, "номер варианта — число от 1 до 9999"},
    {"ExtraWords", 5, "  исходная схема", 5, "лишнее в конце строки: «схема»"},
    {"PictureTwice", 4, "  рисунки a.bmp a.bmp", 4, "рисунок «a.bmp» уже назван в строке 4"},
    {"PictureTwiceInOtherCase", 4, "  рисунки a.bmp A.bmp", 4,
     "рисунок «A.bmp» уже назван в строке 4 (большие и малые буквы в Windows — одно имя)"},
    {"PictureInFolder", 4, "  рисунки pics/a.bmp b.bmp", 4, "имя файла без папки"},
    {"PictureUpward", 4, "  рисунки a.bmp ..\\b.bmp", 4, "имя файла без папки"},
    {"PictureDots", 4, "  рисунки a.bmp ...bmp", 4, "точка внутри имени"},
    {"PictureDevice", 4, "  рисунки a.bmp Con.bmp", 4, "занято устройством"},
    {"PictureNotBitmap", 4, "  рисунки a.png b.bmp", 4, "должен быть файлом .bmp"},
    {"PictureMissing", 4, "  рисунки a.bmp", 4, "имя рисунка эквивалентной схемы"},
    {"NotUtf8", 3, "  операция \"\xCF\xE5\xF0\xE5\xED\xEE\xF1\"", 3, "не в кодировке UTF-8"},
    {"ControlCharacter", 3, std::string("  операция \"o") + '\0' + "\"", 3, "управляющий символ с кодом 0"},
    {"EmptyFile", 1, Cut, 0, "файл пуст"},
    {"OnlyComments", 1, "# схема\n   \n" + Cut, 0, "нет ни одной схемы"},
    {"FileTooLarge", 1, "#" + std::string(MaxPackFileBytes, 'a'), 0, "больше 256 КиБ"},
    {"UnterminatedQuote", 3, "  операция \"o", 3, "кавычки не закрыты"},
    {"TransferLowerCase", 13, "    звено w1: С -> x2 @3,1", 13, "передаточная функция «w1» не понята"},
    {"TransferBadInverse", 13, "    звено W1(-2): С -> x2 @3,1", 13, "не понята"},
    {"TransferZero", 13, "    звено 0: С -> x2 @3,1", 13, "передаточной функцией 0"},
    {"TransferZeroDenominator", 13, "    звено 1/0: С -> x2 @3,1", 13, "знаменатель 0"},
    {"TransferTooLong", 13, "    звено 12345678901: С -> x2 @3,1", 13, "не понята"},
    {"MissingColon", 13, "    звено W1 С -> x2 @3,1", 13, "ожидается: «:»"},
    {"EqualsForArrow", 12, "    сумматор С: x1, -x3 = x4 @2,1", 12, "ожидается: «->» и сигнал на выходе элемента, а написано «=»"},
    {"TypographicArrow", 13, "    звено W1: С → x2 @3,1", 13, "а написано «→»"},
    {"LatinLetterInAReference", 13, "    звено W1: C -> x2 @3,1", 13,
     "нет элемента «C»: имя элемента «С» строки 12 выглядит так же, но в одном из имён латинские буквы"},
    {"TypographicQuotes", 3, "  операция «o»", 3, "(текст пишется в прямых кавычках \"…\")"},
    {"MissingArrow", 13, "    звено W1: С x2 @3,1", 13, "ожидается: «->»"},
};

class BrokenPack : public testing::TestWithParam<BrokenCase> {};

} // namespace

TEST_P(BrokenPack, NamesFileLineAndFault)
{
    const BrokenCase &c = GetParam();
    try {
        ReadPack("broken.txt", Broken(c));
        FAIL() << "read without an error";
    } catch (const PackError &error) {
        EXPECT_EQ(error.FileName(), "broken.txt");
        EXPECT_EQ(error.Line(), c.errorLine) << error.what();
        EXPECT_NE(error.Message().find(c.fragment), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenPack, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<BrokenCase> &param) { return param.param.name; });

TEST(BrokenPack, BaseReads)
{
    EXPECT_EQ(ReadPack("base.txt", Broken({"", 0, "", 0, ""})).schemes.size(), 1u);
}
