// The judge of an office's start over the states of its threads, and the
// sample it judges, taken of real processes.
#include "platform/office/uno/OfficeStartJudge.h"
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

TEST(OfficeStartJudgeTest, LifeIsCpuTimeOrADiskWaitAndNeverAStop)
{
    const struct {
        const char *Name;
        unsigned long long TicksBefore, TicksNow;
        const char *States;
        bool Life;
    } cases[] = {
        {"working", 10, 12, "RSS", true},
        {"idle", 10, 10, "SSS", false},
        {"waiting on its disk", 10, 10, "SDS", true},
        {"all waiting on the disk", 10, 10, "DD", true},
        {"stopped", 10, 10, "TTT", false},
        {"stopped by a debugger", 10, 10, "tSS", false},
        // A stop lands once the disk has answered; until then it is a stop.
        {"stopping while one thread waits on the disk", 10, 10, "TDT", false},
        {"stopped after its last tick", 10, 11, "TT", false},
        {"running, just woken", 10, 10, "RS", false},
        {"idle with parked and idle threads", 10, 10, "SPI", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ShowsLife(ProcessGroupSample{c.TicksBefore, "SSS"}, ProcessGroupSample{c.TicksNow, c.States}), c.Life);
    }
}

// A child leading a group of its own, ended when the test ends.
struct GroupLeader {
    pid_t Pid = fork();
    bool Reaped = false;
    void End()
    {
        if (Pid > 0 && !Reaped) {
            kill(Pid, SIGKILL);
            waitpid(Pid, nullptr, 0);
            Reaped = true;
        }
    }
    ~GroupLeader() { End(); }
};

// Waits until the group's sample holds the state letter.
std::optional<ProcessGroupSample> SampleShowing(pid_t group, char state)
{
    for (auto deadline = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < deadline;
         std::this_thread::sleep_for(10ms))
        if (std::optional<ProcessGroupSample> sample = SampleProcessGroup(group);
            sample && sample->ThreadStates.find(state) != std::string::npos)
            return sample;
    return std::nullopt;
}

TEST(OfficeStartJudgeTest, SamplesTheStatesOfAGroupsThreads)
{
    GroupLeader child;
    ASSERT_GE(child.Pid, 0);
    if (child.Pid == 0) {
        setpgid(0, 0);
        for (;;)
            pause();
    }
    setpgid(child.Pid, child.Pid);
    const std::optional<ProcessGroupSample> sleeping = SampleShowing(child.Pid, 'S');
    ASSERT_TRUE(sleeping);
    EXPECT_EQ(sleeping->ThreadStates, "S");
    ASSERT_EQ(kill(child.Pid, SIGSTOP), 0);
    const std::optional<ProcessGroupSample> stopped = SampleShowing(child.Pid, 'T');
    ASSERT_TRUE(stopped);
    EXPECT_FALSE(ShowsLife(*sleeping, *stopped));
    child.End();
    EXPECT_FALSE(SampleProcessGroup(child.Pid)) << "a group with no living process was sampled";
}

} // namespace
