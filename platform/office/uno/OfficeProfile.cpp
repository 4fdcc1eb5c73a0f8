#include "platform/office/uno/OfficeProfile.h"
#include "platform/office/OfficeError.h"
#include <QDir>
#include <QFile>
#include <QUrl>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString ProfileFlag = QStringLiteral("-env:UserInstallation=");

QString Variable(const char *name) { return QFile::decodeName(qgetenv(name)); }

bool Writable(const QString &path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
}

// A folder the office can make its profile in or go on writing: the
// profile's own folder if it exists, else the nearest folder above it that
// does. An existing settings file must be writable too.
bool CanHoldProfile(const QString &folder)
{
    const QString user = folder + QStringLiteral("/user");
    const QFileInfo settings(user + QStringLiteral("/registrymodifications.xcu"));
    if (settings.exists() && !settings.isWritable())
        return false;
    for (QString path = user; !path.isEmpty(); path = QFileInfo(path).path()) {
        const QFileInfo info(path);
        if (info.exists() || info.isSymLink())
            return info.isDir() && Writable(path);
        if (path == QStringLiteral("/"))
            break;
    }
    return false;
}

// The folder of ours at the path, made if missing: a real folder (not a
// link) of this user that nobody else may write, and we can.
bool OwnPrivateFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat status {};
    return ::lstat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::getuid()
           && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0 && Writable(path);
}

std::optional<QString> PrivateProfileFolder(const ProfilePlaces &places)
{
    const QString name = QStringLiteral("blocklab-office-%1").arg(::getuid());
    for (const QString &parent : {places.RuntimeDir, places.TempDir}) {
        if (!QDir::isAbsolutePath(parent))
            continue;
        const QString folder = parent + QLatin1Char('/') + name;
        if (OwnPrivateFolder(folder))
            return folder;
    }
    return std::nullopt;
}

} // namespace

ProfilePlaces ProfilePlaces::FromEnvironment()
{
    return {Variable("HOME"), Variable("XDG_CONFIG_HOME"), Variable("XDG_RUNTIME_DIR"), QDir::tempPath()};
}

QString UsualProfileFolder(const ProfilePlaces &places)
{
    // As the office reads them: a relative XDG_CONFIG_HOME is ignored.
    const QString config = QDir::isAbsolutePath(places.ConfigHome) ? places.ConfigHome
                                                                    : places.Home + QStringLiteral("/.config");
    return QDir::cleanPath(config + QStringLiteral("/libreoffice/4"));
}

QStringList ProfileArguments(const ProfilePlaces &places)
{
    if (CanHoldProfile(UsualProfileFolder(places)))
        return {};
    const std::optional<QString> folder = PrivateProfileFolder(places);
    if (!folder)
        throw OfficeError{OfficeStatus::Failed,
                          QStringLiteral("The office's profile can be written neither in %1 nor in a private folder "
                                         "of %2 or %3")
                              .arg(UsualProfileFolder(places), places.RuntimeDir, places.TempDir)};
    return {ProfileFlag + QUrl::fromLocalFile(*folder).toString(QUrl::FullyEncoded)};
}

bool NameProfile(const QStringList &arguments)
{
    return std::any_of(arguments.begin(), arguments.end(),
                       [](const QString &argument) { return argument.startsWith(ProfileFlag); });
}
