// The renderer's pictures: the committed ones of examples/ are what it draws
// from the pack, the same bytes every time; each is the grey bitmap the
// program reads; a variant's number stands in a corner and nowhere else; a
// diagram that does not fit is refused on its element's line.
#include "lab/pack/PackError.h"
#include "platform/pictures/Bitmap.h"
#include "tests/pack/PackTexts.h"
#include "tools/pack/render/PackPictures.h"

#include <QByteArray>
#include <QImage>
#include <gtest/gtest.h>

#include <string>

using packrender::Bytes;
using packrender::PictureHeight;
using packrender::PictureWidth;

namespace {

const char *const ExamplesPack = "examples/blocklab-pack.txt";

labpack::Pack Examples() { return packtest::Read(packtest::SourceFile(ExamplesPack)); }

std::uint32_t Le32(const Bytes &b, std::size_t at)
{
    return static_cast<std::uint32_t>(b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 | b.at(at + 3) << 24);
}

// The grey level the file stores for a pixel, x from the left, y from the top.
int StoredGrey(const Bytes &bmp, int x, int y)
{
    const std::size_t stride = (PictureWidth + 3) & ~3;
    const std::size_t row = static_cast<std::size_t>(PictureHeight - 1 - y);
    return bmp.at(Le32(bmp, 10) + row * stride + static_cast<std::size_t>(x));
}

} // namespace

class CommittedPictures : public testing::TestWithParam<const char *> {};

// A pack folder's committed pictures are what its pack renders, byte for byte.
TEST_P(CommittedPictures, AreWhatThePackRenders)
{
    const std::string folder = GetParam();
    const std::vector<packrender::PictureFile> pictures =
        packrender::RenderPack(packtest::Read(packtest::SourceFile(folder + "/blocklab-pack.txt")));
    ASSERT_FALSE(pictures.empty());
    for (const packrender::PictureFile &picture : pictures) {
        const std::string committed = packtest::SourceFile(folder + "/" + picture.fileName);
        EXPECT_TRUE(Bytes(committed.begin(), committed.end()) == picture.bytes)
            << folder << "/" << picture.fileName
            << " differs from what the pack renders: run tools/generate-pictures (examples) or blocklab-pack render";
    }
}

// The built-in five, which the student sees; the guide's two examples;
// fourteen textbook diagrams
// placed as a person draws them: a chain across all six columns, parallel
// paths branching on an input's short wire, negative, positive and unit
// feedback, a junction and a branch point moved across a block, two loops
// with a ten-row key, an input between two junctions feeding both; and
// composite transfers set in their blocks: products, a difference, fractions
// within a fraction, a bracketed inverse, the student's "?"; the textbook's
// reductions to composite blocks, and nine two-loop diagrams reduced to one.
const char *const CommittedPictureFolders[] = {"examples", "docs/examples/feedback", "docs/examples/long-loop",
                                               "docs/examples/textbook", "docs/examples/composite",
                                               "tests/pack/fixtures/reduction", "tests/pack/fixtures/two-loop"};
const char *const CommittedPictureNames[] = {"Examples", "GuideFeedback", "GuideLongLoop", "Textbook",
                                             "Composite", "Reduction", "TwoLoop"};
INSTANTIATE_TEST_SUITE_P(Folders, CommittedPictures, testing::ValuesIn(CommittedPictureFolders),
                         [](const testing::TestParamInfo<const char *> &param) {
                             return std::string(CommittedPictureNames[param.index]);
                         });

TEST(PackPictures, TheSamePackGivesTheSameBytes)
{
    labpack::Pack pack = Examples();
    pack.variant = 17;
    EXPECT_TRUE(packrender::RenderPack(pack) == packrender::RenderPack(pack));
}

class RenderedPack : public testing::TestWithParam<const char *> {};

TEST_P(RenderedPack, EachPictureIsAnEightBitGreyBitmapTheProgramReads)
{
    for (const packrender::PictureFile &picture :
         packrender::RenderPack(packtest::Read(packtest::SourceFile(GetParam())))) {
        const Bytes &bmp = picture.bytes;
        ASSERT_GE(bmp.size(), 54u + 1024u) << picture.fileName;
        EXPECT_EQ(bmp[0], 'B');
        EXPECT_EQ(bmp[1], 'M');
        EXPECT_EQ(Le32(bmp, 18), static_cast<std::uint32_t>(PictureWidth));
        EXPECT_EQ(Le32(bmp, 22), static_cast<std::uint32_t>(PictureHeight));
        EXPECT_EQ(bmp[28], 8) << "bits per pixel";
        for (std::size_t level = 0; level < 256; ++level)
            EXPECT_EQ(Le32(bmp, 54 + 4 * level), level * 0x010101u) << "palette entry " << level;

        TBitmap bitmap;
        bitmap.LoadFromData(QByteArray(reinterpret_cast<const char *>(bmp.data()), static_cast<qsizetype>(bmp.size())));
        ASSERT_EQ(bitmap.Width(), PictureWidth) << picture.fileName;
        ASSERT_EQ(bitmap.Height(), PictureHeight);
        const QImage image = bitmap.Image();
        int ink = 0;
        for (int y = 0; y < PictureHeight; ++y)
            for (int x = 0; x < PictureWidth; ++x) {
                const int grey = StoredGrey(bmp, x, y);
                ASSERT_EQ(qGray(image.pixel(x, y)), grey) << picture.fileName << " at " << x << ", " << y;
                ink += grey < 128;
            }
        EXPECT_EQ(StoredGrey(bmp, 0, PictureHeight - 1), 255) << "the bottom-left pixel is the transparent colour";
        EXPECT_GT(ink, 500) << picture.fileName;
    }
}

// The built-in five, and a feedback loop: wires routed back below, a block
// drawn right to left; a loop of two forward blocks, whose output's wire is
// too short for its label and is named on its branch; the textbook's
// diagrams in tight spacing; composite transfers.
const char *const RenderedPackNames[] = {"Examples", "FeedbackLoop", "LongLoop", "Textbook", "Composite"};
INSTANTIATE_TEST_SUITE_P(Packs, RenderedPack,
                         testing::Values(ExamplesPack, "docs/examples/feedback/blocklab-pack.txt",
                                         "docs/examples/long-loop/blocklab-pack.txt",
                                         "docs/examples/textbook/blocklab-pack.txt",
                                         "docs/examples/composite/blocklab-pack.txt"),
                         [](const testing::TestParamInfo<const char *> &param) {
                             return std::string(RenderedPackNames[param.index]);
                         });

TEST(PackPictures, AVariantsNumberStandsInACornerAndNowhereElse)
{
    labpack::Pack pack = Examples();
    const Bytes plain = packrender::RenderDiagram(pack, pack.schemes[2].equivalent);
    pack.variant = 12;
    const Bytes numbered = packrender::RenderDiagram(pack, pack.schemes[2].equivalent);
    int changed = 0;
    for (int y = 0; y < PictureHeight; ++y)
        for (int x = 0; x < PictureWidth; ++x)
            if (StoredGrey(plain, x, y) != StoredGrey(numbered, x, y)) {
                ++changed;
                EXPECT_TRUE(x >= PictureWidth - 60 && y < 16) << x << ", " << y;
            }
    EXPECT_GT(changed, 30);
}

struct Misfit {
    const char *name;
    packtest::Changes changes;
    const char *line;    // the offending element's line, after the changes
    const char *message; // a part of the message
};

class PackPictureMisfit : public testing::TestWithParam<Misfit> {};

TEST_P(PackPictureMisfit, IsRefusedOnTheElementsLine)
{
    const std::string text = packtest::Changed(packtest::SourceFile(ExamplesPack), GetParam().changes);
    const labpack::Pack pack = packtest::Read(text);
    try {
        packrender::RenderPack(pack);
        ADD_FAILURE() << "rendered";
    } catch (const labpack::PackError &error) {
        EXPECT_EQ(error.FileName(), "blocklab-pack.txt");
        EXPECT_EQ(error.Line(), packtest::LineOf(text, GetParam().line)) << error.what();
        EXPECT_NE(error.Message().find(GetParam().message), std::string::npos) << error.what();
    }
}

const Misfit Misfits[] = {
    {"JunctionOfFourInputs",
     {{"сумматор С1: x1, -x2, x3 -> x7      @2,2", "сумматор С1: x1, -x2, x3, x5 -> x7  @2,2"}},
     "сумматор С1: x1, -x2, x3, x5",
     "три входа"},
    {"JunctionAtTheEdge",
     {{"сумматор С: x1, x2 -> x3            @2,1", "сумматор С: x1, x2 -> x3            @1,3"}},
     "сумматор С: x1, x2 -> x3            @1,3",
     "у левого края, в столбце 1, стоят только входы; поставьте его дальше от края, в столбец 2 или правее"},
    // A tall formula in the bottom row: the room there, and the empty row
    // above that takes a band of the height.
    {"TallBlockBelowAnEmptyRow",
     {{"    вход x1                             @1,1\n    звено W1: x1 -> x2                  @2,1\n"
       "    звено Д W1: x1 -> x2                @2,2\n    выход W1                            @4,1\n"
       "    выход Д                             @4,2",
       "    вход x1                             @1,2\n    звено W1: x1 -> x2                  @2,2\n"
       "    звено Д H1/(H2+1/W1): x1 -> x2 @2,3\n    выход W1                            @4,2\n"
       "    выход Д                             @4,3"}},
     "    звено Д H1/(H2+1/W1)",
     "«Д» высотой 56 точек не помещается у нижнего края рисунка: в строке 3 из 3 помещается элемент высотой до 50 "
     "точек; уберите пустую строку 1: высота рисунка делится поровну между всеми строками до последней занятой"},
    {"TallBlockInTheBottomRow",
     {{"звено И -1: x2 -> -x2               @3,3", "звено И H1/(H2+1/W1): x2 -> -x2 @3,3"}},
     "звено И H1/(H2+1/W1)",
     "в строке 3 из 3 помещается элемент высотой до 50 точек; поставьте его дальше от края или запишите функцию "
     "короче"},
    {"FourQuotientsInARow",
     {{"    звено W1: x1 -> x2                  @2,1\n    выход x2                            @4,1",
       "    звено А W1·W2/W3: x1 -> x3 @2,1\n    звено Б W1·W2/W3: А -> x4 @3,1\n    звено В W1·W2/W3: Б -> x5 @4,1\n"
       "    звено W1·W2/W3: В -> x2 @5,1\n    выход x2                            @6,1"}},
     "    звено Б W1·W2/W3: А -> x4 @3,1",
     "провод от «А» к «Б» не проложить на рисунке: в сетке рисунка (296 × 176 точек; столбцов 6, строк 2) "
     "проводам с подписями здесь тесно: перенесите «Б» в свободную клетку @3,2"},
    {"WideBlocksBesideEmptyColumns",
     {{"    звено W1: x1 -> x2                  @2,1\n    выход x2                            @4,1",
       "    звено А W1·W2·W3·W4·W5: x1 -> x3 @2,1\n    звено W1·W2·W3·W4·W5: А -> x2 @4,1\n"
       "    выход x2                            @6,1"}},
     "    вход x1                             @1,1\n    звено А",
     "подпись «x1» не помещается на рисунке: уберите пустые столбцы 3, 5: ширина рисунка делится поровну"},
    {"FormulaTooWide",
     {{"    звено W1: x1 -> x2                  @2,1",
       "    звено W1·W2·W3·W4·W5·W6·W7·W8·W9·W1·W2·W3·W4·W5·W6: x1 -> x2 @2,1"}},
     "    звено W1·W2·W3·W4·W5·W6·W7·W8·W9",
     "её запись 270 × 12 точек, а в звене помещается до 220 × 66"},
    {"FormulaTooHigh",
     {{"    звено W1: x1 -> x2                  @2,1", "    звено 1/(1+1/(1+1/(1+1/W1))): x1 -> x2 @2,1"}},
     "    звено 1/(1+1/(1+1/(1+1/W1)))",
     "её запись 82 × 84 точек"},
    {"OutputsAtOnePlace",
     {{"    выход x3                            @4,2", "    выход x3                            @3,1"}},
     "    выход x3                            @3,1",
     "«выход» не помещается на рисунке рядом с «выход»"},
};

INSTANTIATE_TEST_SUITE_P(Table, PackPictureMisfit, testing::ValuesIn(Misfits),
                         [](const testing::TestParamInfo<Misfit> &param) { return std::string(param.param.name); });
