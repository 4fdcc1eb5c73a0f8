#pragma once
// A stand-in for Word's application object, late-bound only: it answers
// the members the viewer uses, records every call it receives, and fails
// a member when told to. Members named StandIn... control it from a test
// and are not recorded.
#include <windows.h>
#include <oaidl.h>

// The application object, created on first request and shared after,
// as Word is; registered as the running active object while it lives.
IUnknown *NewOrRunningStandInApplication();
