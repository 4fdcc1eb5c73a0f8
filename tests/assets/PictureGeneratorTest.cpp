// The picture generator, run into a fresh folder, gives back the committed
// built-in pictures byte for byte. (The scheme pictures are rendered from
// their pack; tests/pack checks them.)
#include "tests/assets/AssetBytes.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace asset_bytes;

namespace {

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
