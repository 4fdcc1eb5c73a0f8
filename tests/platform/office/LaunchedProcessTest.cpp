// How the office is started: detached, and with a UTF-8 locale even when ours
// has none, so that Cyrillic document paths stay readable to it.
#include "LaunchedProcess.h"
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <clocale>
#include <gtest/gtest.h>
#include <thread>

namespace {

// What the started program saw as LC_ALL, written to a file by a shell.
QString LcAllSeenByAChild(const char *ourLocale)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("lc_all"));
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, ourLocale);
    const auto child = LaunchedProcess::Launch(
        QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf '%s' \"$LC_ALL\" > \"$1\""),
                               QStringLiteral("sh"), out});
    std::setlocale(LC_ALL, previous.c_str());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!child->Exited() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(child->Exited());
    QFile file(out);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

TEST(LaunchedProcess, GivesTheOfficeAUtf8LocaleWhenOursHasNone)
{
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(LcAllSeenByAChild("C"), "C.UTF-8");
    setenv("LC_ALL", "C.UTF-8", 1);
    EXPECT_EQ(LcAllSeenByAChild("C.UTF-8"), "C.UTF-8"); // left as it is
    unsetenv("LC_ALL");
    EXPECT_EQ(LcAllSeenByAChild("C.UTF-8"), "");
}

} // namespace
