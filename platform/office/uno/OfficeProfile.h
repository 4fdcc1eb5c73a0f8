#pragma once
// Where the office we start keeps its profile. Its usual one lies in the
// user's configuration folder; on a locked-down lab account (a read-only
// home, a configuration folder that is not the user's) the office cannot
// write it and stops at its own "Fatal Error". It is then given a private
// folder where it can write: the user's runtime folder, else the
// temporary folder.
#include <QString>
#include <QStringList>
#include <optional>

// The folders the choice is made from; unset ones are empty.
struct ProfilePlaces {
    QString Home;       // HOME
    QString ConfigHome; // XDG_CONFIG_HOME
    QString RuntimeDir; // XDG_RUNTIME_DIR
    QString TempDir;    // the temporary folder, TMPDIR or /tmp

    static ProfilePlaces FromEnvironment();
};

// The profile folder the office uses unless told otherwise.
QString UsualProfileFolder(const ProfilePlaces &places);

// The flags that give the office its profile: none when the usual one can
// be written, else a private folder made for it. Throws OfficeError when
// no folder can be written, so the office is not started to fail.
QStringList ProfileArguments(const ProfilePlaces &places);

// Whether the flags name a profile already.
bool NameProfile(const QStringList &arguments);
