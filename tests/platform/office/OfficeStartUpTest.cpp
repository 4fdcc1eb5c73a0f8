// The start of an office of ours, against a launcher that marks when it runs
// and then waits, and a stand-in that takes the pipe once it runs.
#include "platform/office/uno/OfficeStartUp.h"
#include "platform/office/uno/UnoFailure.h"
#include "tests/platform/office/OfficeProcess.h"
#include "tests/platform/office/StandInListener.h"
#include <QGuiApplication>
#include <QTimer>
#include <com/sun/star/uno/RuntimeException.hpp>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// What a call threw, told apart by kind.
std::string Thrown(const std::function<void()> &call)
{
    try {
        call();
        return "nothing";
    } catch (const OfficeError &error) {
        return "OfficeError: " + error.Description.toStdString();
    } catch (const std::exception &error) {
        return std::string("std::exception: ") + error.what();
    }
}

// Whatever ends the start but success, the office launched is ended: an
// error of ours (here from the handshake, as one from the wait itself)
// as well as the office's refusal.
TEST(OfficeStartUpTest, AnyFailureOfTheStartEndsTheOfficeItLaunched)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString mark = folder.filePath(QStringLiteral("launched"));
    UnoOfficeSettings settings;
    settings.PipeName = QStringLiteral("blocklab-test-startup-%1").arg(getpid());
    settings.Program = OfficeScript(folder, QStringLiteral("office"),
                                    "touch '" + QFile::encodeName(mark) + "'\nexec sleep 600");
    const struct {
        const char *Name;
        std::function<void()> Fail;
        std::string Expected;
    } cases[] = {
        {"an error of ours", [] { throw std::runtime_error("out of memory, say"); },
         "std::exception: out of memory, say"},
        {"the office refusing", [] { throw css::uno::RuntimeException(rtl::OUString("refused")); },
         "OfficeError: " + CallFailed().Description.toStdString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(mark);
        // Taken once the launcher runs: the start refuses a pipe already taken.
        std::optional<StandInListener> office;
        QTimer takePipe;
        QObject::connect(&takePipe, &QTimer::timeout, [&] {
            if (!office && QFile::exists(mark))
                office.emplace(settings.PipeName, StandInListener::NeverAnswers);
        });
        takePipe.start(5ms);
        pid_t launcher = 0;
        const OfficeGroupGuard guard([&] { return launcher; });
        bool handshook = false;
        EXPECT_EQ(Thrown([&] {
                      StartOffice(settings, launcher, [&](const rtl::Reference<PipeConnection> &) {
                          handshook = true;
                          c.Fail();
                      });
                  }),
                  c.Expected);
        EXPECT_TRUE(handshook) << "the start never reached the office";
        ASSERT_NE(launcher, 0);
        EXPECT_TRUE(GroupEnds(launcher, 5s)) << "the office launched still runs";
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

} // namespace
