#pragma once
// Ends the test process when a step outlives its time, so a step that blocks
// or reads without end fails with a message instead of holding the suite.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class Watchdog {
public:
    // Watches from now until the watchdog is destroyed.
    Watchdog(const char *step, std::chrono::seconds limit);
    ~Watchdog();
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::mutex FMutex;
    std::condition_variable FDone;
    bool FStopped = false;
    std::thread FThread; // last: it starts once the members above exist
};
