// Where the office we start keeps its profile, chosen from the user's folders.
#include "platform/office/OfficeError.h"
#include "platform/office/uno/OfficeProfile.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks which profile argument ProfileArguments yields for a given set of user folders, using
// real folders under a temporary root. The first test walks a table from a writable home, which
// needs no argument, down through the runtime folder to the temporary one, and then checks the
// mode of the private folder made on the way. The second blocks every place and expects an
// OfficeError. Places are blocked by putting a file where a folder must go.
QString PrivateFolder(const QString &parent) { return parent + QStringLiteral("/blocklab-office-%1").arg(getuid()); }

QStringList ProfileIn(const QString &folder)
{
    return {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded)};
}

// The ASSERT leaves only this helper when the file cannot be opened; the calling test is marked
// failed but runs on.
void MakeFile(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(OfficeProfileTest, TheUsualProfileIsKeptWhereItCanBeWrittenAndAPrivateOneGivenElsewhere)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString home = root.filePath(QStringLiteral("home"));
    const QString blockedHome = root.filePath(QStringLiteral("blocked"));
    const QString runtime = root.filePath(QStringLiteral("run"));
    const QString temp = root.filePath(QStringLiteral("tmp"));
    for (const QString &folder : {home, blockedHome, runtime, temp})
        ASSERT_TRUE(QDir().mkpath(folder));
    // A file where the configuration folder would be: no one can make it,
    // root included.
    MakeFile(blockedHome + QStringLiteral("/.config"));
    const QString spoiledRuntime = root.filePath(QStringLiteral("spoiled-run"));
    ASSERT_TRUE(QDir().mkpath(spoiledRuntime));
    MakeFile(PrivateFolder(spoiledRuntime));
    // The link leads to a folder that can be written, so only refusing the link itself makes the
    // choice fall through to the temporary folder.
    const QString linkedRuntime = root.filePath(QStringLiteral("linked-run"));
    ASSERT_TRUE(QDir().mkpath(linkedRuntime));
    ASSERT_TRUE(QFile::link(temp, PrivateFolder(linkedRuntime)));

    // Cases share the folders and run in order: the blocked home makes the private folder under
    // the runtime one, and the relative configuration case then finds it already there.
    const struct {
        const char *Name;
        ProfilePlaces Places;
        QStringList Arguments;
    } cases[] = {
        {"a fresh home", {home, {}, runtime, temp}, {}},
        {"a configuration folder elsewhere", {blockedHome, home, runtime, temp}, {}},
        {"a blocked home", {blockedHome, {}, runtime, temp}, ProfileIn(PrivateFolder(runtime))},
        // The office ignores a relative XDG_CONFIG_HOME, and so does the choice.
        {"a relative configuration folder", {blockedHome, QStringLiteral("config"), runtime, temp},
         ProfileIn(PrivateFolder(runtime))},
        {"a blocked home, no runtime folder", {blockedHome, {}, {}, temp}, ProfileIn(PrivateFolder(temp))},
        {"a blocked home, a file in the runtime folder's place", {blockedHome, {}, spoiledRuntime, temp},
         ProfileIn(PrivateFolder(temp))},
        {"a blocked home, a link in the runtime folder's place", {blockedHome, {}, linkedRuntime, temp},
         ProfileIn(PrivateFolder(temp))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // An empty list joins to an empty string, so the first two cases demand that no argument
        // is given.
        EXPECT_EQ(ProfileArguments(c.Places).join(' ').toStdString(), c.Arguments.join(' ').toStdString());
    }
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(PrivateFolder(runtime)).constData(), &status), 0);
    // The mask keeps the group and other bits: 0700 leaves 0, while 0755 would leave 055 and fail.
    EXPECT_EQ(status.st_mode & 077, 0u) << "the private folder is open to others";
}

TEST(OfficeProfileTest, NoFolderToWriteFailsBeforeAnOfficeIsStarted)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString blockedHome = root.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(QDir().mkpath(blockedHome));
    MakeFile(blockedHome + QStringLiteral("/.config"));
    const QString notAFolder = root.filePath(QStringLiteral("file"));
    MakeFile(notAFolder);
    try {
        // The private folder's parent is a regular file both times, so neither fallback can be
        // made.
        ProfileArguments({blockedHome, {}, notAFolder, notAFolder});
        ADD_FAILURE() << "a profile was chosen";
    } catch (const OfficeError &error) {
        EXPECT_EQ(error.Status, OfficeStatus::Failed);
        // The message must name the usual profile's folder under the home, not a fallback.
        EXPECT_TRUE(error.Description.contains(blockedHome + QStringLiteral("/.config/libreoffice/4")))
            << error.Description.toStdString();
    }
}

} // namespace
