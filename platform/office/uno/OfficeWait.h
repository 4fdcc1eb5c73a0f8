#pragma once
// Waiting for the office without freezing our windows: the work runs on a
// thread of its own while this thread goes on painting (input to our
// windows waits, under the busy cursor of the call, BusyCursor.h). The wait is judged as it goes, by
// what the office shows of itself, not by a total: when the judge says so
// the work is abandoned, and Abandon must make it end soon (by cutting
// its connection).
#include <chrono>
#include <functional>

// How often the judge is asked while the work runs.
inline constexpr std::chrono::milliseconds OfficeWaitTick{100};

// Rethrows what the work threw, or what the judge threw (the work abandoned).
// Returns false when the judge gave up first; the work has ended by then
// either way.
bool AwaitOffice(const std::function<void()> &work, const std::function<bool()> &keepWaiting,
                 const std::function<void()> &abandon);
