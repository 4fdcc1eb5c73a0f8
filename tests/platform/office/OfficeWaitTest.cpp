// The wait on the office: whatever ends it, the work has ended too.
#include "platform/office/uno/OfficeWait.h"
#include <QGuiApplication>
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {

// A judge that fails is one that gives up: the work is abandoned and has
// ended when the failure comes out, on the event loop's thread and off it.
TEST(OfficeWaitTest, AJudgeThatFailsAbandonsTheWork)
{
    for (const bool onEventLoop : {true, false}) {
        SCOPED_TRACE(onEventLoop ? "on the event loop's thread" : "on another thread");
        std::atomic<bool> abandoned = false, workEnded = false;
        const auto wait = [&] {
            try {
                AwaitOffice(
                    [&] {
                        while (!abandoned)
                            std::this_thread::sleep_for(std::chrono::milliseconds(5));
                        workEnded = true;
                    },
                    [] () -> bool { throw std::runtime_error("the judge failed"); }, [&] { abandoned = true; });
                ADD_FAILURE() << "the wait ended without the judge's failure";
            } catch (const std::runtime_error &error) {
                EXPECT_STREQ(error.what(), "the judge failed");
            }
            EXPECT_TRUE(abandoned);
            EXPECT_TRUE(workEnded);
        };
        if (onEventLoop)
            wait();
        else
            std::thread(wait).join();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

} // namespace
