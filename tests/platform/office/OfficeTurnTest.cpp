// One press at a time on a pipe: the turn is held by one holder until it
// lets go, and pipes do not share turns.
#include "platform/office/uno/OfficeTurn.h"
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

QString PipeName(const char *name) { return QStringLiteral("blocklab-test-turn-%1-%2").arg(QLatin1String(name)).arg(getpid()); }

TEST(OfficeTurnTest, OneHolderAtATimeUntilItLetsGo)
{
    auto first = std::make_unique<OfficeTurn>(PipeName("one"));
    OfficeTurn second(PipeName("one"));
    OfficeTurn otherPipe(PipeName("other"));
    ASSERT_TRUE(first->TryTake());
    EXPECT_TRUE(first->TryTake()) << "the holder lost its own turn";
    EXPECT_FALSE(second.TryTake());
    EXPECT_TRUE(otherPipe.TryTake());
    first.reset();
    EXPECT_TRUE(second.TryTake());
}

TEST(OfficeTurnTest, AwaitGoesOnWithoutTheTurnPastItsLimit)
{
    OfficeTurn holder(PipeName("held"));
    ASSERT_TRUE(holder.TryTake());
    OfficeTurn waiter(PipeName("held"));
    const auto asked = std::chrono::steady_clock::now();
    waiter.Await(std::chrono::milliseconds(300));
    EXPECT_FALSE(waiter.Held());
    EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(300));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));
}

} // namespace
