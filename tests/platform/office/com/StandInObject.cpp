#include "tests/platform/office/com/StandInObject.h"

namespace {
DWORD ServingThread = 0;
}

void StandInObject::ServeOn(DWORD threadId) { ServingThread = threadId; }

StandInObject::~StandInObject()
{
    // CoReleaseServerProcess suspends the class objects when it reaches 0,
    // so no new request arrives while the loop ends.
    if (CoReleaseServerProcess() == 0)
        PostThreadMessageW(ServingThread, WM_QUIT, 0, 0);
}
