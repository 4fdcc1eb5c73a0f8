#pragma once
// A private LibreOffice for the tests: headless, on its own pipe and
// profile, stopped by its process group at the end.
#include "platform/office/uno/LaunchedProcess.h"
#include "platform/office/uno/UnoWordBackend.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

// Settings of a headless office on a pipe and profile of its own.
inline UnoOfficeSettings PrivateOfficeSettings(const QString &name, const QTemporaryDir &profile)
{
    UnoOfficeSettings settings;
    settings.PipeName = QStringLiteral("blocklab-test-%1-%2").arg(name).arg(getpid());
    settings.ExtraArguments = {QStringLiteral("--headless"),
                               QStringLiteral("-env:UserInstallation=") +
                                   QUrl::fromLocalFile(profile.path()).toString(QUrl::FullyEncoded)};
    return settings;
}

// Ends every process of the group the launcher leads and waits until they are gone.
inline bool StopOfficeGroup(pid_t launcher)
{
    using namespace std::chrono_literals;
    if (launcher <= 0)
        return true;
    for (int signal : {SIGTERM, SIGKILL}) {
        kill(-launcher, signal);
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (kill(-launcher, 0) != 0 && errno == ESRCH)
                return true;
            std::this_thread::sleep_for(50ms);
        }
    }
    return false;
}

// Stops the group of the launcher a back end ran when the scope ends,
// whatever the test's outcome; says in the test whether it could.
class OfficeGroupGuard {
public:
    explicit OfficeGroupGuard(std::function<pid_t()> launcher) : FLauncher(std::move(launcher)) {}
    ~OfficeGroupGuard() { EXPECT_TRUE(StopOfficeGroup(FLauncher())); }
    OfficeGroupGuard(const OfficeGroupGuard &) = delete;
    OfficeGroupGuard &operator=(const OfficeGroupGuard &) = delete;

private:
    std::function<pid_t()> FLauncher;
};

// Whether the group the launcher led is gone, waiting up to the time.
inline bool GroupEnds(pid_t launcher, std::chrono::milliseconds within)
{
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!(kill(-launcher, 0) != 0 && errno == ESRCH)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A launcher of our own: a shell script with that body.
inline QString OfficeScript(const QTemporaryDir &folder, const QString &name, const QByteArray &body)
{
    const QString path = folder.filePath(name);
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n" + body + "\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}
