// A whole game played by script: the opening, the title and its menu, the duel with both players,
// the pause, the parameter editor and the key redefinition screen, and Escape. Every frame adds one
// line of state to a digest, so a change of behaviour shows as a readable difference.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/FrameDriver.h"

struct _Session_Digest {
    std::vector<std::string> lines;
};

// Queues the whole session's key presses on `driver` and has it write the digest, one line a frame.
// Run Game_Loop from the opening afterwards; the session ends with Escape in the arena.
void scriptSession(Frame_Driver& driver, _Session_Digest& digest);

// Plays the whole session on the test system from a fresh game state and the same random numbers
// every time, filling `digest`; `afterEachFrame`, when given, is called after each frame's line.
void playSession(_Session_Digest& digest, const std::function<void(int frame)>& afterEachFrame = {});
