#pragma once
// Every event handler runs through here: a failure that escapes it goes to
// the application's error report, so nothing crosses Qt's event loop.
#include "Object.h"

void DispatchEvent(const TNotifyEvent &handler, TObject *Sender);

// Runs action once the handler now running has returned, or at once when no
// handler runs. Closing a window from its own handler takes this path.
void AfterRunningHandler(std::function<void()> action);
