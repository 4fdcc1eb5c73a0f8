/*
 * A thread waits on a condition variable and aborts the process if the limit passes before the
 * destructor sets the flag, wakes the thread and joins it.
 */
#include "tests/support/Watchdog.h"

#include <cstdio>
#include <cstdlib>

Watchdog::Watchdog(const char *step, std::chrono::seconds limit)
    : FThread([this, step, limit] {
          std::unique_lock lock(FMutex);
          if (!FDone.wait_for(lock, limit, [this] { return FStopped; })) {
              std::fprintf(stderr, "%s did not return within %lld s\n", step, static_cast<long long>(limit.count()));
              std::abort();
          }
      })
{
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard lock(FMutex);
        FStopped = true;
    }
    FDone.notify_one();
    FThread.join();
}
