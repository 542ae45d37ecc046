// Test entry: every test program runs headless, whatever the environment says.
#include <cstdlib>
#include <gtest/gtest.h>

#include "support/Portable.h"

int main(int argc, char** argv) {
    setEnvironment("SDL_VIDEODRIVER", "dummy");
    setEnvironment("SDL_AUDIODRIVER", "dummy");
    ::testing::InitGoogleTest(&argc, argv);
    // Death tests re-run the program instead of forking a process that holds SDL's threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int status = RUN_ALL_TESTS();
#ifdef __EMSCRIPTEN__
    // In a browser a program that slept has left main once already (the sleep gave the page its
    // turn) and the value main returns at last is lost: a failed test would end with status 0. The
    // status goes to exit itself.
    std::exit(status);
#endif
    return status;
}
