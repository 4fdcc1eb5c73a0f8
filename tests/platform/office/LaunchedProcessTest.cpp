// How the office is started: detached, and with a UTF-8 locale even when ours
// has none, so that Cyrillic document paths stay readable to it.
#include "platform/office/uno/LaunchedProcess.h"
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <clocale>
#include <gtest/gtest.h>
#include <thread>

namespace {

// What the started program saw as LC_ALL, written to a file by a shell.
QString LcAllSeenByAChild()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("lc_all"));
    const auto child = LaunchedProcess::Launch(
        QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf '%s' \"$LC_ALL\" > \"$1\""),
                               QStringLiteral("sh"), out});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!child->Exited() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(child->Exited());
    QFile file(out);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

void SetOrUnset(const char *name, const char *value)
{
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

TEST(LaunchedProcess, GivesTheOfficeAUtf8LocaleWhenTheSessionHasNone)
{
    struct Case {
        const char *LcAll, *LcCtype, *Lang, *Seen;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "C.UTF-8"},
        {nullptr, nullptr, "C", "C.UTF-8"},
        {nullptr, nullptr, "POSIX", "C.UTF-8"},
        {nullptr, nullptr, "xx_NO.SUCH-LOCALE", "C.UTF-8"},
        {"C", nullptr, "C.UTF-8", "C.UTF-8"},
        {"", nullptr, "C", "C.UTF-8"},
        {nullptr, nullptr, "C.UTF-8", ""},
        {nullptr, "C.UTF-8", "C", ""},
        {"C.UTF-8", nullptr, "C", "C.UTF-8"},
    };
    // As Qt 6.8 leaves a program started under "C": UTF-8 inside, not in
    // the environment.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C.UTF-8");
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "LC_ALL=" << (c.LcAll ? c.LcAll : "(unset)") << " LC_CTYPE="
                                        << (c.LcCtype ? c.LcCtype : "(unset)")
                                        << " LANG=" << (c.Lang ? c.Lang : "(unset)"));
        SetOrUnset("LC_ALL", c.LcAll);
        SetOrUnset("LC_CTYPE", c.LcCtype);
        SetOrUnset("LANG", c.Lang);
        EXPECT_EQ(LcAllSeenByAChild().toStdString(), c.Seen);
    }
    std::setlocale(LC_CTYPE, previous.c_str());
    for (const char *name : {"LC_ALL", "LC_CTYPE", "LANG"})
        unsetenv(name);
}

} // namespace
