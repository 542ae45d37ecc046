// A knight set up by hand and driven frame by frame with a key script, for the duel's tests.
#pragma once

#include <SDL/SDL_mixer.h>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>
#include <vector>

#include "duel/Knight.h"
#include "input/Controls.h"
#include "support/FrameDriver.h"
#include "support/Pixels.h"
#include "support/TestSystem.h"

// A duel test runs on the started game with a frame driver that logs every sound played.
class Duel_Test : public testing::Test {
protected:
    void SetUp() override { testSystem(); }
    Frame_Driver driver;
};

// Silent sounds, each its own chunk, so a log of plays tells them apart: 0..4 chiLv0..chiLv4, 5 chi2.
inline Mix_Chunk* testSound(int which) {
    static Uint8 silence[64] = {};
    static Mix_Chunk chunks[6];
    chunks[which] = Mix_Chunk{0, silence, sizeof silence, 0};
    return &chunks[which];
}

// Tavrin on the Blue Horse, as the duel starts them: at (320, 360), facing right, at rest.
inline _Knight duelKnight() {
    _Knight k{};
    k.facing = Facing_Right;
    k.posX = 320;
    k.posY = 360;
    k.atkRetard = 5;
    k.atkChiRetard = 1;
    k.CastRetard = 20;
    k.chiLevelRetard = 20;
    k.chi2Cdt = 10;
    k.chi2CycleMax = 5;
    k.speed = 4;
    k.backwardRetard = 1;
    k.turnRetard = 1;
    k.yRetard = 1;
    k.turnTimer = 18;
    k.brakeTimer = 12;
    for (int level = 0; level < 5; ++level) k.chiSound[level] = testSound(level);
    k.chi2Sound = testSound(5);
    return k;
}

// A key going down or up before the knight's frame `frame` (1 for the first), as the arena's
// polled event reaches the key state before Key_Action.
struct _Key_Change {
    int frame;
    _Control control;
    bool down;
};
inline _Key_Change press(int frame, _Control control) { return {frame, control, true}; }
inline _Key_Change release(int frame, _Control control) { return {frame, control, false}; }

// A tap: down before `frame`, up before the next frame.
inline std::vector<_Key_Change> taps(int firstFrame, int count, int spacing, _Control control) {
    std::vector<_Key_Change> script;
    for (int n = 0; n < count; ++n) {
        script.push_back(press(firstFrame + n * spacing, control));
        script.push_back(release(firstFrame + n * spacing + 1, control));
    }
    return script;
}

// The chi2 slots' own frame, as the arena runs it after Key_Action: every running slot advances.
inline void advanceChi2Slots(_Knight& k) {
    for (short s = 0; s < Chi2_Slot_Count; ++s) {
        if (k.chi2Slot[s].active) k.AttackChi2(k, s);
    }
}

// Frame `frame` of a knight: the script's key changes for that frame, Key_Action, and with
// `withSlots` the running chi2 slots after it.
inline void stepKnight(_Knight& k, const std::vector<_Key_Change>& script, int frame, bool withSlots = false) {
    for (const _Key_Change& change : script) {
        if (change.frame == frame) applyControl(k.key, change.control, change.down);
    }
    k.Key_Action(k);
    if (withSlots) advanceChi2Slots(k);
}

// Runs frames 1 to `frames` and returns the knight as it stands after each: trace[0] is after frame 1.
inline std::vector<_Knight> drive(_Knight& k, const std::vector<_Key_Change>& script, int frames,
                                  bool withSlots = false) {
    std::vector<_Knight> trace;
    for (int frame = 1; frame <= frames; ++frame) {
        stepKnight(k, script, frame, withSlots);
        trace.push_back(k);
    }
    return trace;
}

// One field of every frame of a trace, as plain numbers.
template <typename Field>
std::vector<int> column(const std::vector<_Knight>& trace, Field _Knight::*field) {
    std::vector<int> values;
    for (const _Knight& k : trace) values.push_back(int(k.*field));
    return values;
}
template <typename Pick>
std::vector<int> columnOf(const std::vector<_Knight>& trace, Pick pick) {
    std::vector<int> values;
    for (const _Knight& k : trace) values.push_back(int(pick(k)));
    return values;
}

// A run-length way of writing an expected trace: {{5, 18}, {7, 17}} is five 18s, then seven 17s.
inline std::vector<int> runs(std::initializer_list<std::pair<int, int>> countAndValue) {
    std::vector<int> values;
    for (const auto& [count, value] : countAndValue) values.insert(values.end(), count, value);
    return values;
}

// Frames [first, last] (1-based) of a column.
inline std::vector<int> frames(const std::vector<int>& values, int first, int last) {
    return std::vector<int>(values.begin() + (first - 1), values.begin() + last);
}
