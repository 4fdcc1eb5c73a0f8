// Good packs read into the model they describe: the built-in pack holds the
// program's own texts, and a diagram's references, signs, negated labels,
// loops, transfers and places come out as written.
#include "lab/core/Schemes.h"
#include "lab/pack/PackError.h"
#include "lab/pack/PackReader.h"
#include "tests/pack/PackTexts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace labpack;

namespace {

const std::filesystem::path SourceDir = BLOCKLAB_SOURCE_DIR;

// The minus here belongs to the wire's label: number 2 negated gives "-x2", a different wire name
// from "x2".
std::string LabelText(const SignalLabel &label)
{
    return (label.negated ? "-x" : "x") + std::to_string(label.number);
}

// One element a line: "С: x1 -W2 -> x2 @2,2", each input by its element's name.
std::vector<std::string> Describe(const Diagram &diagram)
{
    // A term's source is an index into diagram.elements. Printing the name found there makes a
    // wrong reference readable in a failed comparison, and at() throws on an index out of range
    // instead of reading past the vector.
    std::vector<std::string> lines;
    for (const Element &element : diagram.elements) {
        std::string line = element.name + ":";
        // The transfer is shown as written, then as the fraction it was read into: a block written
        // 0.5 gives "[0.5 1/2]".
        if (element.kind == ElementKind::Block)
            line += " [" + element.transfer.text + " " + std::to_string(element.transfer.numerator) + "/" +
                    std::to_string(element.transfer.denominator) + "]";
        // Before an input's name the minus is the sign of the term: "x1 -W2" is x1 less what W2
        // puts out. A minus after "->" is part of the label instead.
        for (const Term &term : element.inputs)
            line += std::string(term.subtracted ? " -" : " ") + diagram.elements.at(term.source).name;
        // An output makes no wire of its own, so its line goes straight from the input to the
        // place.
        if (element.kind != ElementKind::Output)
            line += " -> " + LabelText(element.label);
        line += " @" + std::to_string(element.place.column) + "," + std::to_string(element.place.row);
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(PackReader, BuiltInPackHoldsTheProgramsTexts)
{
    const Pack pack = packtest::Read(packtest::SourceFile("examples/blocklab-pack.txt"));
    EXPECT_EQ(pack.check, CheckKind::List);
    EXPECT_EQ(pack.variant, 0);
    // The count must hold before the loop: it keeps n + 1 within 1 to SchemeCount for the lookup
    // below.
    ASSERT_EQ(pack.schemes.size(), std::size_t{labcore::SchemeCount});
    for (std::size_t n = 0; n < pack.schemes.size(); ++n) {
        SCOPED_TRACE("scheme " + std::to_string(n + 1));
        const Scheme &scheme = pack.schemes[n];
        // Built-in schemes are numbered from 1 and the vector from 0, so index 0 is compared with
        // scheme 1.
        const labcore::Scheme &builtIn = *labcore::FindScheme(static_cast<std::uint8_t>(n + 1));
        EXPECT_EQ(scheme.operation, builtIn.operation);
        EXPECT_EQ(scheme.sourcePicture, builtIn.sourcePicture);
        EXPECT_EQ(scheme.equivalentPicture, builtIn.equivalentPicture);
        // Fatal on purpose, since the loop below indexes both row lists by the same r.
        ASSERT_EQ(scheme.rows.size(), builtIn.rows.size());
        for (std::size_t r = 0; r < scheme.rows.size(); ++r)
            EXPECT_EQ(scheme.rows[r].label, builtIn.rows[r].label);
    }
}

TEST(PackReader, BuiltInSchemeThreeReadsAsDrawn)
{
    const Scheme scheme = packtest::Read(packtest::SourceFile("examples/blocklab-pack.txt")).schemes.at(2);
    // С2 takes И without a minus, because the negation already sits in И's transfer of -1 and in
    // its label -x2. The two outputs have no name, so their lines begin with the colon.
    EXPECT_EQ(Describe(scheme.equivalent), (std::vector<std::string>{
                                               "x1: -> x1 @1,1",
                                               "x2: -> x2 @2,3",
                                               "С1: x1 x2 -> x3 @2,1",
                                               "И: [-1 -1/1] x2 -> -x2 @3,3",
                                               "С2: С1 И -> x1 @4,2",
                                               ": С1 @5,1",
                                               ": С2 @5,2",
                                           }));
    ASSERT_EQ(scheme.rows.size(), 3u);
    // A row points at its element by index into the equivalent diagram, not the source one; the
    // third row leads to И.
    EXPECT_EQ(scheme.equivalent.elements.at(scheme.rows[2].element).name, "И");
    EXPECT_EQ(scheme.rows[2].line, scheme.rows[1].line + 1);
}

TEST(PackReader, FeedbackLoopReferencesAWireMadeLater)
{
    const Pack pack = packtest::Read(packtest::SourceFile("docs/examples/feedback/blocklab-pack.txt"));
    ASSERT_EQ(pack.schemes.size(), 1u);
    const Scheme &scheme = pack.schemes[0];
    // In a loop some wire is bound to be used before the line that makes it. Here С, at index 1,
    // subtracts W2, which stands at index 3, so a reference has to resolve forwards as well as
    // backwards.
    EXPECT_EQ(Describe(scheme.source), (std::vector<std::string>{
                                           "x1: -> x1 @1,2",
                                           "С: x1 -W2 -> x2 @2,2",
                                           "W1: [W1 1/1] С -> x3 @3,2",
                                           "W2: [W2 1/1] W1 -> x4 @3,3",
                                           ": W1 @5,2",
                                       }));
    // A block's name and its transfer are separate: Д carries the transfer W1, while the block
    // listed before С is itself called W1. The term "-Д" must therefore lead to index 4 and not to
    // index 1.
    EXPECT_EQ(Describe(scheme.equivalent), (std::vector<std::string>{
                                               "x1: -> x1 @1,2",
                                               "W1: [W1 1/1] x1 -> x5 @2,2",
                                               "С: W1 -Д -> x3 @3,2",
                                               "W2: [W2 1/1] С -> x4 @4,3",
                                               "Д: [W1 1/1] W2 -> x6 @3,3",
                                               ": С @5,2",
                                           }));
    EXPECT_EQ(scheme.source.elements.at(1).line, 8);
}

// Signs and negated labels: "-x2" after a junction's sign is the wire so
// labelled; a lone sign applies to the next term as written; transfers in
// lowest terms.
TEST(PackReader, SignsNegatedLabelsAndTransfers)
{
    // In the junction, "- -x2" and "--x2" both subtract the wire -x2, and "+-x2" adds it. That
    // wire is made by Н, so the expected terms are "-Н Н -Н", and the input x2 is not among them.
    // Blocks given no name go by their transfer as written, which is how the output finds 0.5.
    const Pack pack = ReadPack("t.txt", R"(проверка точная
вариант 12
схема
операция "o"
рисунки a.bmp b.bmp
исходная
  вход x1 @1,1
  вход x2 @1,2
  звено Н -1: x2 -> -x2 @2,2
  звено 0.5: x1 -> x3 @2,1
  звено W3(-1): -x2 -> x4 @3,2
  сумматор С: x3 - -x2, +-x2 --x2, +x4 -> x5 @3,1
  выход С @4,1
  выход 0.5 @4,2
эквивалентная
  вход x1 @1,1
  звено 6/4: x1 -> x2 @2,1
  выход x2 @3,1
строки
  6/4 "k"
)");
    EXPECT_EQ(pack.check, CheckKind::Exact);
    EXPECT_EQ(pack.variant, 12);
    EXPECT_EQ(Describe(pack.schemes.at(0).source), (std::vector<std::string>{
                                                       "x1: -> x1 @1,1",
                                                       "x2: -> x2 @1,2",
                                                       "Н: [-1 -1/1] x2 -> -x2 @2,2",
                                                       "0.5: [0.5 1/2] x1 -> x3 @2,1",
                                                       "W3(-1): [W3(-1) 1/1] Н -> x4 @3,2",
                                                       "С: 0.5 -Н Н -Н W3(-1) -> x5 @3,1",
                                                       ": С @4,1",
                                                       ": 0.5 @4,2",
                                                   }));
    // The name of an inverse is kept without its "(-1)"; the kind alone tells it from a plain W3,
    // as the fraction stays 1/1.
    const Transfer &inverse = pack.schemes[0].source.elements.at(4).transfer;
    EXPECT_EQ(inverse.kind, Transfer::Kind::Inverse);
    EXPECT_EQ(inverse.name, "W3");
    // 6/4 is reduced by 2 to 3/2, yet the row in the pack still refers to the block as 6/4, the
    // way it was written.
    EXPECT_EQ(pack.schemes[0].equivalent.elements.at(1).transfer.numerator, 3);
    EXPECT_EQ(pack.schemes[0].equivalent.elements.at(1).transfer.denominator, 2);
}

// What Notepad on Windows saves: a byte-order mark and CRLF line ends.
TEST(PackReader, WindowsLineEndsAndByteOrderMarkReadAlike)
{
    std::ifstream in(SourceDir / "examples" / PackFileName, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string windows = "\xEF\xBB\xBF";
    // Going byte by byte does not harm the Cyrillic text: no byte of a multi-byte UTF-8 character
    // equals '\n'.
    for (const char c : text)
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const Pack unix = ReadPack("a.txt", text), notepad = ReadPack("a.txt", windows);
    ASSERT_EQ(notepad.schemes.size(), unix.schemes.size());
    for (std::size_t n = 0; n < unix.schemes.size(); ++n) {
        EXPECT_EQ(Describe(notepad.schemes[n].source), Describe(unix.schemes[n].source));
        EXPECT_EQ(Describe(notepad.schemes[n].equivalent), Describe(unix.schemes[n].equivalent));
        EXPECT_EQ(notepad.schemes[n].operation, unix.schemes[n].operation);
        // The last row's line number would reveal a miscount higher up in the scheme: if "\r\n"
        // counted as two line ends, it would come out about twice as large.
        EXPECT_EQ(notepad.schemes[n].rows.back().line, unix.schemes[n].rows.back().line);
    }
}
