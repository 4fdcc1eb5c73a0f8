#pragma once
// How the UNO back end reaches its office: the pipe, the program that starts
// one, and how long each wait on it lasts without a sign of life.
#include <QString>
#include <QStringList>
#include <chrono>

struct UnoOfficeSettings {
    // The same name at every connect of one user, so a started office is
    // found again.
    QString PipeName;
    QString Program = QStringLiteral("soffice");
    // Added after our own flags, e.g. --headless or a private profile;
    // without a profile of theirs the office gets one it can write.
    QStringList ExtraArguments;
    // How long we wait without a sign of life from the office: a call
    // fails after this long without a byte from it (loading the document
    // is the longest call); the start of an office we launched, after
    // this long in which it showed no life (no CPU time, no thread waiting
    // on a disk) and sent no byte ...
    std::chrono::milliseconds SilenceLimit{15000};
    // ... and however busy it is, the start ends after this long ...
    std::chrono::milliseconds StartCap{120000};
    // ... or this long after its launcher has exited (it exits at once
    // when it hands the request to an office already running).
    std::chrono::milliseconds LauncherExitGrace{3000};

    // "blocklab-<uid>" and the soffice on the PATH.
    static UnoOfficeSettings Defaults();
};
