#include "platform/base/Exception.h"
#include "tests/support/MachineSkip.h"
#include "platform/pictures/JPEGImage.h"
#include "platform/pictures/Picture.h"
#include "tests/platform/PictureFixtures.h"
#include "platform/pictures/PictureLimits.h"
#include "tests/support/Watchdog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>

#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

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

QString CannotOpenBecause(const char *file, const QString &reason)
{
    return QStringLiteral("Cannot open file \"%1\". %2")
        .arg(QDir::current().absoluteFilePath(QString::fromLatin1(file)), reason);
}

QString CannotOpen(const char *file, int error)
{
    return CannotOpenBecause(file, QString::fromLocal8Bit(std::strerror(error)));
}

const QString TooLarge = QStringLiteral("The file is larger than 65 MiB, the most a picture file may hold");

void WriteFile(const char *name, const QByteArray &data)
{
    QFile file(QString::fromLatin1(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    EXPECT_EQ(file.write(data), data.size()) << name;
}

// A file of the given length whose bytes past the data are a hole: no disk
// space, no time to write.
void WriteSparseFile(const char *name, const QByteArray &data, qint64 size)
{
    QFile file(QString::fromLatin1(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    EXPECT_EQ(file.write(data), data.size()) << name;
    EXPECT_TRUE(file.resize(size)) << name;
}

#ifndef _WIN32
// A link a case needs; the case fails when it cannot be made.
void Symlink(const char *target, const char *name) { EXPECT_EQ(::symlink(target, name), 0) << name; }
#endif


const LoadFailure Failures[] = {
    {"missing file", "s1_1.bmp", [] {}, true, [] { return CannotOpen("s1_1.bmp", ENOENT); }},
    {"missing folder", "nowhere/s1_1.bmp", [] {}, true, [] { return CannotOpen("nowhere/s1_1.bmp", ENOENT); }},
    {"folder of that name", "s1_1.bmp", [] { QDir().mkdir(QStringLiteral("s1_1.bmp")); }, true,
     [] { return CannotOpen("s1_1.bmp", EISDIR); }},
#ifndef _WIN32
    // Opening a FIFO for reading waits for a writer, for good.
    {"named pipe", "s1_1.bmp", [] { EXPECT_EQ(::mkfifo("s1_1.bmp", 0600), 0); }, true,
     [] { return CannotOpenBecause("s1_1.bmp", QStringLiteral("Not a regular file: a named pipe")); }},
    // A device reads as empty or without end, never as a picture.
    {"link to a device", "s1_1.bmp", [] { Symlink("/dev/null", "s1_1.bmp"); }, true,
     [] { return CannotOpenBecause("s1_1.bmp", QStringLiteral("Not a regular file: a character device")); }},
    {"link to /dev/zero", "s1_1.bmp", [] { Symlink("/dev/zero", "s1_1.bmp"); }, true,
     [] { return CannotOpenBecause("s1_1.bmp", QStringLiteral("Not a regular file: a character device")); }},
    {"link loop", "s1_1.bmp",
     [] {
         Symlink("s1_1.bmp", "loop.bmp");
         Symlink("loop.bmp", "s1_1.bmp");
     },
     true, [] { return CannotOpen("s1_1.bmp", ELOOP); }},
#endif
    // Refused by its size before a byte is read: a valid 8192 x 8192 24-bit
    // bitmap, and a file one byte over the bound.
    {"8192 x 8192 bitmap", "s1_1.bmp",
     [] {
         constexpr int64_t pixels = int64_t{8192} * 8192 * 3;
         WriteSparseFile("s1_1.bmp", BmpHeaders(8192, 8192, 24, 0, {}, pixels), 54 + pixels);
     },
     true, [] { return CannotOpenBecause("s1_1.bmp", TooLarge); }},
    {"one byte over the size bound", "s1_1.bmp",
     [] { WriteSparseFile("s1_1.bmp", WriteBmp(CoordinatePattern(4, 4)), MaxPictureFileSize + 1); }, true,
     [] { return CannotOpenBecause("s1_1.bmp", TooLarge); }},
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

void PrintTo(const LoadFailure &failure, std::ostream *out)
{
    *out << failure.name;
}

class PictureLoadFailure : public PictureFiles, public testing::WithParamInterface<LoadFailure> {};

TEST_P(PictureLoadFailure, ReportsAndKeepsThePreviousGraphic)
{
    LoadPrevious();
    const std::shared_ptr<TGraphic> before = FPicture.Graphic();
    const QImage beforeImage = before->Image();
    GetParam().prepare();
    try {
        const Watchdog watchdog("loading the picture", std::chrono::seconds(20));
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

// The bound is on the file, not the picture: a file just at it, a valid bitmap
// with a long tail, is read and shown.
TEST_F(PictureFiles, FileAtTheSizeBoundLoads)
{
    WriteSparseFile("s1_1.bmp", WriteBmp(CoordinatePattern(30, 20)), MaxPictureFileSize);
    FPicture.LoadFromFile(QStringLiteral("s1_1.bmp"));
    EXPECT_EQ(FPicture.Graphic()->Image(), CoordinatePattern(30, 20));
}

// Every byte arrives as it is in the file, from a folder whose name is not in
// any ANSI code page's Latin part: on Windows a text-mode read would stop at
// 0x1A and turn CR LF into LF, and a narrow path would not find the folder.
TEST_F(PictureFiles, ReadsEveryByteFromAFolderWithACyrillicName)
{
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(qRgb(0x1A, 0x0A, 0x0D)); // stored blue, green, red: 0D 0A 1A
    image.setPixel(0, 0, qRgb(0x0D, 0x1A, 0x0A));
    const QString folder = QStringLiteral("Схемы");
    ASSERT_TRUE(QDir().mkdir(folder));
    Write(folder + QStringLiteral("/s1_1.bmp"), WriteBmp(image));
    FPicture.LoadFromFile(folder + QStringLiteral("/s1_1.bmp"));
    EXPECT_EQ(FPicture.Graphic()->Image(), image);
}

#ifndef _WIN32
// Linux lets the working directory be deleted while the program runs; the
// picture it then misses is named in the folder it was started in.
TEST_F(PictureFiles, DeletedWorkingDirectoryIsNamedAsLastKnown)
{
    const QString folder = QStringLiteral("удалённая");
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QDir::setCurrent(folder));
    const QString expected = CannotOpen("s1_1.bmp", ENOENT);
    const auto messageOfLoad = [&] {
        try {
            FPicture.LoadFromFile(QStringLiteral("s1_1.bmp"));
        } catch (const EFOpenError &e) {
            return e.Message();
        }
        return QStringLiteral("no exception");
    };
    EXPECT_EQ(messageOfLoad(), expected);
    ASSERT_EQ(::rmdir(QFile::encodeName(QDir::currentPath()).constData()), 0);
    EXPECT_EQ(messageOfLoad(), expected);
}

// Root reads any file, so the check runs as nobody in a child process. The
// child reports the message it got through a pipe.
TEST_F(PictureFiles, UnreadableFileReportsTheSystemsReason)
{
    Write(QStringLiteral("s1_1.bmp"), WriteBmp(CoordinatePattern(4, 4)));
    ASSERT_TRUE(QFile::setPermissions(QStringLiteral("s1_1.bmp"), {}));
    // The test folder is private to its owner; nobody needs to pass through it.
    ASSERT_TRUE(QFile::setPermissions(QDir::currentPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                                | QFile::ExeGroup | QFile::ExeOther));
    const QString expected = CannotOpen("s1_1.bmp", EACCES);

    if (::geteuid() != 0) {
        try {
            FPicture.LoadFromFile(QStringLiteral("s1_1.bmp"));
            FAIL() << "no exception";
        } catch (const EFOpenError &e) {
            EXPECT_EQ(e.Message(), expected);
        }
        return;
    }

    constexpr uid_t Nobody = 65534;
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(channel[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
            ::_exit(2);
        QByteArray got = "no exception";
        try {
            FPicture.LoadFromFile(QStringLiteral("s1_1.bmp"));
        } catch (const Exception &e) {
            got = e.Message().toUtf8();
        }
        const bool written = ::write(channel[1], got.constData(), static_cast<size_t>(got.size())) == got.size();
        ::_exit(written ? 0 : 3);
    }
    ::close(channel[1]);
    QByteArray got;
    char chunk[512];
    for (ssize_t n; (n = ::read(channel[0], chunk, sizeof chunk)) > 0;)
        got.append(chunk, n);
    ::close(channel[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        SKIP_FOR_MACHINE("cannot become nobody (uid 65534) to read the file as an ordinary user");
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(QString::fromUtf8(got), expected);
}
#endif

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
