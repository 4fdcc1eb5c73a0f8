// The picture generator, run into a fresh folder, gives back the committed
// pictures. The three built-in pictures hold no text and must match byte for
// byte. The scheme pictures carry text whose glyph edges depend on the
// FreeType and font versions of the machine, so for them only the headers
// and palette, which fix size and format, must match.
#include "tests/assets/AssetBytes.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace asset_bytes;

namespace {

constexpr std::size_t kGreyBitmapHeaderAndPalette = 14 + 40 + 256 * 4;

class PictureGenerator : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        output = new QTemporaryDir;
        ASSERT_TRUE(output->isValid());
        QProcess tool;
        tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        tool.start(QStringLiteral(BLOCKLAB_PICTURES_TOOL), {output->path()});
        ASSERT_TRUE(tool.waitForFinished(60'000));
        ASSERT_EQ(tool.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(tool.exitCode(), 0);
    }
    static void TearDownTestSuite()
    {
        delete output;
        output = nullptr;
    }

    static Bytes generated(const std::string &relative)
    {
        return readFile(output->path().toStdString() + "/" + relative);
    }

    static QTemporaryDir *output;
};

QTemporaryDir *PictureGenerator::output = nullptr;

} // namespace

TEST_F(PictureGenerator, ReproducesTheBuiltInPicturesByteForByte)
{
    for (const char *name : {"assets/lab_background.jpg", "assets/scheme_placeholder.bmp",
                             "assets/program_icon.ico", "assets/program_icon.png",
                             "assets/program_icon_64.png", "assets/program_icon_128.png"})
        EXPECT_TRUE(generated(name) == readSourceFile(name)) << name;
}

TEST_F(PictureGenerator, ReproducesTheFormatOfEachSchemePicture)
{
    for (const char *name : {"s1_1.bmp", "s1_2.bmp", "s2_1.bmp", "s2_2.bmp", "s3_1.bmp", "s3_2.bmp",
                             "s4_1.bmp", "s4_2.bmp", "s5_1.bmp", "s5_2.bmp"}) {
        const std::string path = std::string("examples/") + name;
        const Bytes made = generated(path);
        const Bytes committed = readSourceFile(path);
        ASSERT_GE(committed.size(), kGreyBitmapHeaderAndPalette) << name;
        ASSERT_EQ(made.size(), committed.size()) << name;
        const auto headerEnd = static_cast<std::ptrdiff_t>(kGreyBitmapHeaderAndPalette);
        EXPECT_TRUE(Bytes(made.begin(), made.begin() + headerEnd) ==
                    Bytes(committed.begin(), committed.begin() + headerEnd))
            << name;
    }
}
