/*
 * Keeps one static record that all callers share, so what one test changes stays for the next
 * until resetGameState puts back the fields it covers.
 */
#include "support/TestSystem.h"

#include <cstring>

#include "game/GameIni.h"

_System& testSystem() {
    static _System system;
    static bool started = false;
    if (!started) {
        std::memset(&system, 0, sizeof system);
        GameIni(system);
        // Set only once GameIni has returned, so later calls skip the start-up.
        started = true;
    }
    return system;
}

void resetGameState(_System& system) {
    Scene_idx = Scene_Opening;
    Game_Quit = false;
    Scene_Done = false;
    Next_tick = 0;
    std::memset(&system.key, 0, sizeof system.key);
    std::memset(&system.lastEvent, 0, sizeof system.lastEvent);
    system.lastInput = _Input_Event{};
    system.redefItem = 0;
    system.redefState = 0;
}
