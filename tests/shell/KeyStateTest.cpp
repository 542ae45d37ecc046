/*
 * Feeds made-up SDL events to Check_Key and steps the hold counters with advanceHoldCounters, then
 * compares the whole key state as text. Events set and clear the flags, while only an advance
 * raises a counter, so a press shows 0 until the first advance. Comparing all twelve flags and
 * eight counters each time also catches a key that disturbs another control.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "shell/KeyState.h"
#include "support/FrameDriver.h"

namespace {

// A compact picture of a key state: the twelve flags, then the eight counters.
std::string describe(const _Key_State& k) {
    // At most 64 characters are needed: twelve one-digit flags, eight counters of up to five
    // digits (65535), and the separators.
    char text[128];
    std::snprintf(text, sizeof text, "%d%d%d%d %d%d%d%d %d%d%d%d | %u %u %u %u %u %u %u %u", k.up, k.down,
                  k.left, k.right, k.btnA, k.btnB, k.btnC, k.btnD, k.start, k.select, k.esc, k.menu,
                  k.upHold, k.downHold, k.leftHold, k.rightHold, k.btnAHold, k.btnBHold, k.btnCHold,
                  k.btnDHold);
    return text;
}

// `expected` is the state after this step, on top of the steps before it in the same case. An
// advance ignores `key`, so those rows pass SDLK_UNKNOWN.
struct Step {
    char action;   // 'd' key-down, 'u' key-up, '+' one advance step, 'm' a mouse event carrying the key
    SDLKey key;
    const char* expected;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

} // namespace

TEST(FixedKeyMap, PressesAdvancesAndReleases) {
    const Case cases[] = {
        {"A counts from its first advance and clears on release",
         {{'d', SDLK_f, "0000 1000 0000 | 0 0 0 0 0 0 0 0"},
          {'+', SDLK_UNKNOWN, "0000 1000 0000 | 0 0 0 0 1 0 0 0"},
          {'+', SDLK_UNKNOWN, "0000 1000 0000 | 0 0 0 0 2 0 0 0"},
          {'u', SDLK_f, "0000 0000 0000 | 0 0 0 0 0 0 0 0"}}},
        {"Start is a plain flag",
         {{'d', SDLK_RETURN, "0000 0000 1000 | 0 0 0 0 0 0 0 0"},
          {'+', SDLK_UNKNOWN, "0000 0000 1000 | 0 0 0 0 0 0 0 0"},
          {'u', SDLK_RETURN, "0000 0000 0000 | 0 0 0 0 0 0 0 0"}}},
        {"every key of the map reaches its own control",
         {{'d', SDLK_UP, "1000 0000 0000 | 0 0 0 0 0 0 0 0"},
          {'d', SDLK_DOWN, "1100 0000 0000 | 0 0 0 0 0 0 0 0"},
          {'d', SDLK_LEFT, "1110 0000 0000 | 0 0 0 0 0 0 0 0"},
          {'d', SDLK_RIGHT, "1111 0000 0000 | 0 0 0 0 0 0 0 0"},
          {'d', SDLK_d, "1111 0100 0000 | 0 0 0 0 0 0 0 0"},
          {'d', SDLK_s, "1111 0110 0000 | 0 0 0 0 0 0 0 0"},
          {'d', SDLK_a, "1111 0111 0000 | 0 0 0 0 0 0 0 0"},
          {'d', SDLK_SPACE, "1111 0111 0100 | 0 0 0 0 0 0 0 0"},
          {'d', SDLK_ESCAPE, "1111 0111 0110 | 0 0 0 0 0 0 0 0"},
          {'+', SDLK_UNKNOWN, "1111 0111 0110 | 1 1 1 1 0 1 1 1"},
          {'u', SDLK_LEFT, "1101 0111 0110 | 1 1 0 1 0 1 1 1"},
          {'u', SDLK_s, "1101 0101 0110 | 1 1 0 1 0 1 0 1"},
          {'u', SDLK_ESCAPE, "1101 0101 0100 | 1 1 0 1 0 1 0 1"}}},
        {"keys outside the map and Menu change nothing",
         {{'d', SDLK_e, "0000 0000 0000 | 0 0 0 0 0 0 0 0"},
          {'d', SDLK_UNKNOWN, "0000 0000 0000 | 0 0 0 0 0 0 0 0"}}},
        {"a mouse event that carries a key's symbol neither presses nor releases it",
         {{'m', SDLK_f, "0000 0000 0000 | 0 0 0 0 0 0 0 0"},
          {'d', SDLK_f, "0000 1000 0000 | 0 0 0 0 0 0 0 0"},
          {'+', SDLK_UNKNOWN, "0000 1000 0000 | 0 0 0 0 1 0 0 0"},
          {'m', SDLK_f, "0000 1000 0000 | 0 0 0 0 1 0 0 0"}}},
        {"a release of a control that is up zeroes its counter",
         {{'u', SDLK_DOWN, "0000 0000 0000 | 0 0 0 0 0 0 0 0"}}},
    };
    for (const Case& c : cases) {
        _Key_State key;
        // Each case starts with every control up and every counter at 0, so cases do not depend on
        // their order.
        std::memset(&key, 0, sizeof key);
        for (const Step& step : c.steps) {
            SDL_Event event{};
            if (step.action == 'd' || step.action == 'u') {
                event = keyEvent(step.action == 'd' ? SDL_KEYDOWN : SDL_KEYUP, step.key);
                Check_Key(event, key);
            } else if (step.action == 'm') {
                event = mouseEventCarrying(step.key);
                // Without this check the mouse steps could pass for the wrong reason: if the
                // symbol did not overlap the key field, Check_Key would have nothing to mistake
                // for a key.
                ASSERT_EQ(event.key.keysym.sym, step.key) << "the symbol sits where a key event keeps it";
                Check_Key(event, key);
            } else {
                advanceHoldCounters(key);
            }
            EXPECT_EQ(describe(key), step.expected) << c.name;
        }
    }
}

TEST(FixedKeyMap, CountersWrapAfter65536Advances) {
    _Key_State key;
    std::memset(&key, 0, sizeof key);
    SDL_Event press = keyEvent(SDL_KEYDOWN, SDLK_RIGHT);
    Check_Key(press, key);
    // One press is enough, since the flag stays set between advances. The counter reaches 65535,
    // the 65536th advance brings it back to 0, and the next one gives 1 with the key still held.
    for (int i = 0; i < 65536; ++i) advanceHoldCounters(key);
    EXPECT_EQ(key.rightHold, 0);
    advanceHoldCounters(key);
    EXPECT_EQ(key.rightHold, 1);
}
