/*
 * CHECK and CHECK_EQUAL hand a false condition to Fail, which prints the place and the text and
 * throws CheckFailed. RunMiniTests catches that around each body, so the tests after a failed one
 * still run, and turns the number of failures into the exit code. The Shown overloads make the
 * values readable; CHECK_EQUAL works for types that one of them accepts.
 */
#pragma once
// A few checks and a test list for the programs that run under wine, where
// GoogleTest is not available. A failed check reports and ends its test.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include <windows.h>

struct CheckFailed {};

// The length is passed on both calls, so no terminator is counted and embedded nulls survive.
// Empty text gives size 0 and comes out as a pair of quotes.
inline std::string Shown(const std::wstring &text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                        nullptr, nullptr);
    return "\"" + utf8 + "\"";
}
// HRESULT is a long and so lands here: E_FAIL prints as 80004005.
inline std::string Shown(long value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08lx", static_cast<unsigned long>(value));
    return text;
}
inline std::string Shown(std::size_t value) { return std::to_string(value); }

inline void Fail(const char *file, int line, const std::string &what)
{
    std::printf("%s:%d: %s\n", file, line, what.c_str());
    throw CheckFailed{};
}

#define CHECK(condition)                                  \
    do {                                                  \
        if (!(condition))                                 \
            Fail(__FILE__, __LINE__, "CHECK(" #condition ")"); \
    } while (0)

// Binding references first evaluates each argument once, though the message uses the values again;
// a call with side effects may stand here.
#define CHECK_EQUAL(actual, expected)                                                       \
    do {                                                                                    \
        const auto &actual_ = (actual);                                                     \
        const auto &expected_ = (expected);                                                 \
        if (!(actual_ == expected_))                                                        \
            Fail(__FILE__, __LINE__,                                                        \
                 #actual " is " + Shown(actual_) + ", expected " + Shown(expected_));       \
    } while (0)

struct MiniTest {
    const char *Name;
    std::function<void()> Body;
};

// Runs every test, reports each, returns the process's exit code.
inline int RunMiniTests(const std::vector<MiniTest> &tests)
{
    int failed = 0;
    for (const MiniTest &test : tests) {
        bool passed = false;
        try {
            test.Body();
            // Reached only when the body returns, so both handlers leave the test failed.
            passed = true;
        } catch (const CheckFailed &) {
        } catch (...) {
            std::printf("%s: unexpected exception\n", test.Name);
        }
        std::printf("%s %s\n", passed ? "[  PASSED  ]" : "[  FAILED  ]", test.Name);
        failed += passed ? 0 : 1;
    }
    std::printf("%zu tests, %d failed\n", tests.size(), failed);
    return failed == 0 ? 0 : 1;
}
