// Test entry: every test program runs headless, whatever the environment says.
#include <gtest/gtest.h>

#include "support/Portable.h"

int main(int argc, char** argv) {
    setEnvironment("SDL_VIDEODRIVER", "dummy");
    setEnvironment("SDL_AUDIODRIVER", "dummy");
    ::testing::InitGoogleTest(&argc, argv);
    // Death tests re-run the program instead of forking a process that holds SDL's threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
