// Entry point of the tests that reach the program's office pipe: a /tmp of
// their own, then the tests. Listing them reaches nothing, and must not wait.
#include "tests/support/PrivateTmp.h"
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    // The office started from a working directory it cannot reach never
    // listens, so the working directory is kept with the program and its fixtures.
    std::error_code noWorkingDirectory;
    const std::string working = std::filesystem::current_path(noWorkingDirectory).string();
    if (!listing)
        TakePrivateTmp({BLOCKLAB_SOURCE_DIR, BLOCKLAB_BUILD_DIR, working});
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
