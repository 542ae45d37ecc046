// Plays the real arena from the fuzzer's bytes (see tests/duel/ArenaSession.h) and stops at the
// first frame that leaves a knight in a state the game cannot draw or that would never end.
// Prints the arena frames played, every million and at the end, on the standard output.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "content/Database.h"
#include "duel/ArenaSession.h"
#include "support/TestSystem.h"

namespace {

_Database* Catalogue = nullptr;
long Arena_Frames = 0;
long Sessions = 0;
constexpr int Frame_Cap = 200000; // paced frames of one input at most

// On the standard output: the fuzzer is run with the game's own messages on standard error closed.
void printFrames() {
    std::printf("arena frames: %ld in %ld sessions\n", Arena_Frames, Sessions);
    std::fflush(stdout);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (chdir(BRAKMOR_GAME_DIR) != 0) {
        std::fprintf(stderr, "cannot enter %s\n", BRAKMOR_GAME_DIR);
        std::abort();
    }
    testSystem();
    Catalogue = new _Database; // after the video mode, which testSystem() opened
    std::atexit(printFrames);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const _Arena_Session session = playArenaSession(data, size, testSystem(), *Catalogue, Frame_Cap);
    const long millionsBefore = Arena_Frames / 1000000;
    Arena_Frames += session.arenaFrames;
    ++Sessions;
    if (Arena_Frames / 1000000 != millionsBefore) printFrames();
    if (!session.broken.empty()) {
        std::printf("broken rule: %s\n", session.broken.c_str());
        std::fflush(stdout);
        std::abort();
    }
    return 0;
}
