#pragma once
// COM on the calling thread as a single-threaded apartment, for the
// object's lifetime. Released only when it was taken.
#include <objbase.h>

class ComApartment {
public:
    ComApartment() : FInitialised(SUCCEEDED(CoInitialize(nullptr))) {}
    ~ComApartment()
    {
        if (FInitialised)
            CoUninitialize();
    }
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;

private:
    const bool FInitialised;
};
