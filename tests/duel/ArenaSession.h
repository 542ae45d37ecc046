// Plays the real arena from a string of bytes, as a fuzzer or a fixed run of the test suite
// chooses them: both players' key presses and releases, bursts of them, pauses, the tool screens
// driven by their keys, and editor changes of any tuning value to any 16-bit value and of any
// catalogue entry, at any moment. After every frame both knights are checked: every picture index
// within its array, `turning` only while facing 51 or 52, a brake whose count has not run past its
// end, a chi whose timer only counts up by one and never wraps, a cast that has not wrapped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct _System;
struct _Database;
struct _Knight;

struct _Arena_Session {
    long arenaFrames = 0;  // frames the arena itself ran (pauses and tool screens not counted)
    long pacedFrames = 0;  // every paced frame, pauses and tool screens included
    std::string broken;    // the first rule broken, with the frame and the values; empty if none
};

// Runs the arena until the bytes run out (then a few frames more) or `frameLimit` paced frames
// have passed. Uses and restores the pacing seam; frees the sounds the arena loaded.
_Arena_Session playArenaSession(const uint8_t* data, size_t size, _System& system, _Database& database,
                                int frameLimit);

// What is wrong with `now`, a knight of the running arena, one paced frame after `before`;
// empty when nothing is.
std::string brokenKnightRule(const _Knight& now, const _Knight& before);
