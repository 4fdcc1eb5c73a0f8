#include "Exception.h"
#include "JPEGImage.h"
#include "Picture.h"
#include "PictureFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

// Each test runs in a fresh current directory, as the program finds its
// picture files by name alone.
class PictureFiles : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FPrevious = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(FDir.path()));
    }
    void TearDown() override { QDir::setCurrent(FPrevious); }

    static void Write(const QString &name, const QByteArray &data)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(data), data.size());
    }
    static QString FullPath(const QString &name) { return QDir::current().absoluteFilePath(name); }

    // A picture holding a known graphic, counting its changes.
    void LoadPrevious()
    {
        Write(QStringLiteral("previous.bmp"), WriteBmp(LineDrawing(12, 8, 255, 0)));
        FPicture.LoadFromFile(QStringLiteral("previous.bmp"));
        FPicture.OnChange = [this] { ++FChanges; };
    }

    TPicture FPicture;
    int FChanges = 0;

private:
    QTemporaryDir FDir;
    QString FPrevious;
};

TEST_F(PictureFiles, ExtensionPicksTheGraphicClass)
{
    Write(QStringLiteral("a.bmp"), WriteBmp(CoordinatePattern(7, 5)));
    Write(QStringLiteral("b.jpg"), WriteJpeg(CoordinatePattern(9, 6), 90));
    Write(QStringLiteral("c.JPEG"), WriteJpeg(CoordinatePattern(11, 4), 90));
    struct Case {
        const char *file;
        bool jpeg;
        QSize size;
    } const cases[] = {{"a.bmp", false, {7, 5}}, {"b.jpg", true, {9, 6}}, {"c.JPEG", true, {11, 4}}};
    for (const Case &c : cases) {
        FPicture.LoadFromFile(QString::fromLatin1(c.file));
        EXPECT_EQ(dynamic_cast<TJPEGImage *>(FPicture.Graphic().get()) != nullptr, c.jpeg) << c.file;
        EXPECT_EQ(QSize(FPicture.Width(), FPicture.Height()), c.size) << c.file;
    }
}

TEST_F(PictureFiles, SuccessfulLoadReplacesTheGraphicAndReportsTheChange)
{
    LoadPrevious();
    Write(QStringLiteral("s1_1.bmp"), WriteBmp(CoordinatePattern(30, 20)));
    FPicture.LoadFromFile(QStringLiteral("s1_1.bmp"));
    EXPECT_EQ(FChanges, 1);
    EXPECT_EQ(FPicture.Graphic()->Image(), CoordinatePattern(30, 20));
}

struct LoadFailure {
    const char *name;
    const char *file;
    std::function<void()> prepare; // runs in the test's current directory
    bool openError;                // EFOpenError, else EInvalidGraphic
    std::function<QString()> message;
};

QString CannotOpen(const char *file, int error)
{
    return QStringLiteral("Cannot open file \"%1\". %2")
        .arg(QDir::current().absoluteFilePath(QString::fromLatin1(file)), QString::fromLocal8Bit(std::strerror(error)));
}

void WriteFile(const char *name, const QByteArray &data)
{
    QFile file(QString::fromLatin1(name));
    file.open(QIODevice::WriteOnly);
    file.write(data);
}

const LoadFailure Failures[] = {
    {"missing file", "s1_1.bmp", [] {}, true, [] { return CannotOpen("s1_1.bmp", ENOENT); }},
    {"missing folder", "nowhere/s1_1.bmp", [] {}, true, [] { return CannotOpen("nowhere/s1_1.bmp", ENOENT); }},
    {"folder of that name", "s1_1.bmp", [] { QDir().mkdir(QStringLiteral("s1_1.bmp")); }, true,
     [] { return CannotOpen("s1_1.bmp", EISDIR); }},
    {"empty file", "s1_1.bmp", [] { WriteFile("s1_1.bmp", {}); }, false,
     [] { return QStringLiteral("Bitmap image is not valid"); }},
    {"not a bitmap", "s1_1.bmp", [] { WriteFile("s1_1.bmp", WriteJpeg(CoordinatePattern(4, 4), 90)); }, false,
     [] { return QStringLiteral("Bitmap image is not valid"); }},
    {"cut short", "s1_1.bmp", [] { WriteFile("s1_1.bmp", WriteBmp(CoordinatePattern(40, 30)).left(1000)); }, false,
     [] { return QStringLiteral("Bitmap image is not valid"); }},
    {"JPEG extension on a bitmap", "s1_1.jpg", [] { WriteFile("s1_1.jpg", WriteBmp(CoordinatePattern(4, 4))); },
     false, [] { return QStringLiteral("JPEG image is not valid: Not a JPEG file: starts with 0x42 0x4d"); }},
    {"unknown extension", "s1_1.png", [] { WriteFile("s1_1.png", WriteBmp(CoordinatePattern(4, 4))); }, false,
     [] { return QStringLiteral("Unknown picture file extension (.png)"); }},
    {"missing resource", ":/fixtures/missing.bmp", [] {}, true,
     [] { return QStringLiteral("Cannot open file \":/fixtures/missing.bmp\". No such file or directory"); }},
};

class PictureLoadFailure : public PictureFiles, public testing::WithParamInterface<LoadFailure> {};

TEST_P(PictureLoadFailure, ReportsAndKeepsThePreviousGraphic)
{
    LoadPrevious();
    const std::shared_ptr<TGraphic> before = FPicture.Graphic();
    const QImage beforeImage = before->Image();
    GetParam().prepare();
    try {
        FPicture.LoadFromFile(QString::fromLatin1(GetParam().file));
        FAIL() << "no exception";
    } catch (const EFOpenError &e) {
        EXPECT_TRUE(GetParam().openError) << e.what();
        EXPECT_EQ(e.Message(), GetParam().message());
    } catch (const EInvalidGraphic &e) {
        EXPECT_FALSE(GetParam().openError) << e.what();
        EXPECT_EQ(e.Message(), GetParam().message());
    }
    EXPECT_EQ(FPicture.Graphic(), before);
    EXPECT_EQ(FPicture.Graphic()->Image(), beforeImage);
    EXPECT_EQ(FChanges, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, PictureLoadFailure, testing::ValuesIn(Failures),
                         [](const auto &row) { return TestName(row.param.name); });

TEST_F(PictureFiles, LoadsFromEmbeddedResources)
{
    FPicture.LoadFromFile(QStringLiteral(":/fixtures/red_blue.bmp"));
    ASSERT_EQ(QSize(FPicture.Width(), FPicture.Height()), QSize(2, 1));
    EXPECT_EQ(FPicture.Graphic()->Image().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(FPicture.Graphic()->Image().pixel(1, 0), qRgb(0, 0, 255));
}

TEST(Picture, EmptyUntilAGraphicIsSet)
{
    TPicture picture;
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(picture.Width(), 0);
    auto jpeg = std::make_shared<TJPEGImage>();
    jpeg->LoadFromData(WriteJpeg(CoordinatePattern(5, 3), 90));
    picture.SetGraphic(jpeg);
    EXPECT_FALSE(picture.Empty());
    EXPECT_EQ(QSize(picture.Width(), picture.Height()), QSize(5, 3));
}

} // namespace
