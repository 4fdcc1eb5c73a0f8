#pragma once
// A test that cannot get from the machine what it needs (a mount namespace,
// another user, a tool) skips and names why. Under CI=true, where the machine
// is set up to give all of it, that is a failure instead, so CI runs all.
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

inline bool MachineMustServeEveryTest()
{
    const char *ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

#define SKIP_FOR_MACHINE(reason)                                                                     \
    do {                                                                                             \
        if (MachineMustServeEveryTest())                                                             \
            GTEST_FAIL() << "CI=true, and this machine cannot run the test: " << reason;             \
        else                                                                                         \
            GTEST_SKIP() << reason;                                                                  \
    } while (false)
