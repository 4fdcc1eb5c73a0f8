#pragma once
// Waiting for the office without freezing our windows: the work runs on a
// thread of its own while this thread goes on painting (input to our
// windows waits) under the wait cursor. Past the limit the work is
// abandoned: Abandon must make it end soon (by cutting its connection).
#include <chrono>
#include <functional>

// Rethrows what the work threw. Returns false when the limit passed first;
// the work has ended by then either way.
bool AwaitOffice(const std::function<void()> &work, std::chrono::milliseconds limit,
                 const std::function<void()> &abandon);
