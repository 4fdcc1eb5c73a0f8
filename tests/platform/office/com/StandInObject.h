#pragma once
// Reference counting and the server's lifetime for the stand-in's objects:
// each holds the server process while it lives, and the last one to go
// ends the server's message loop.
#include <windows.h>
#include <objbase.h>

class StandInObject {
public:
    StandInObject(const StandInObject &) = delete;
    StandInObject &operator=(const StandInObject &) = delete;

    // The thread whose message loop serves the objects.
    static void ServeOn(DWORD threadId);

protected:
    StandInObject() { CoAddRefServerProcess(); }
    virtual ~StandInObject();

    ULONG AddReference() { return InterlockedIncrement(&FReferences); }
    ULONG ReleaseReference()
    {
        const LONG left = InterlockedDecrement(&FReferences);
        if (left == 0)
            delete this;
        return left;
    }

private:
    LONG FReferences = 1;
};
