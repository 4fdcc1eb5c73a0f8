#pragma once
// How the UNO back end reaches its office: the pipe, the program that starts
// one, and how long each of its waits lasts.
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
    // A call fails after this long without a byte from the office (loading
    // the document is the longest call).
    std::chrono::milliseconds CallSilenceLimit{15000};
    // The start of an office we launched ends after this long in which it
    // showed no life (no CPU time, no thread waiting on a disk) and sent no
    // byte ...
    std::chrono::milliseconds StartSilenceLimit{15000};
    // ... and however busy it is, after this long ...
    std::chrono::milliseconds StartCap{120000};
    // ... or this long after its launcher has exited (it exits at once
    // when it hands the request to an office already running).
    std::chrono::milliseconds LauncherExitGrace{3000};
    // Another program of the user's holding the turn is waited for this
    // long; past it we go on without the turn, as its holder may be hung.
    std::chrono::milliseconds TurnWaitLimit{120000};

    // "blocklab-<uid>" and the soffice on the PATH.
    static UnoOfficeSettings Defaults();
};
