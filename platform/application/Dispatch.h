#pragma once
// Every event handler runs through here: a failure that escapes it goes to
// the application's error report, so nothing crosses Qt's event loop.
#include "platform/base/Object.h"

void DispatchEvent(const TNotifyEvent &handler, TObject *Sender);

// How many handlers are running now, one inside another's nested loop.
int RunningHandlers();

// Runs action once the innermost running handler has returned, or at once
// when no more than `outer` handlers run (those started before the caller's
// own loop, which would never return first). Closing a window from its own
// handler takes this path.
void AfterRunningHandler(std::function<void()> action, int outer = 0);
