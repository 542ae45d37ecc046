/*
 * Drives a zeroed key state through scripted key events and advance steps, and compares the whole
 * state with an expected picture after each step. Events go in through Check_Key, which handles
 * presses and releases, while advanceHoldCounters moves the counters, so the tests pin down what
 * each of the two may change. Two further tests cover the wrap of a counter held for very long and
 * the way the fixed map and the players' maps treat the unknown key.
 */
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "input/KeyMap.h"
#include "support/FrameDriver.h"

namespace {

// A compact picture of a key state: the twelve flags, then the eight counters.
std::string describe(const _Key_State& k) {
    // With one-digit flags and counters that wrap at 65536, the longest picture is 64 characters:
    // 17 for flags and separators, 47 for eight five-digit counters and their spaces.
    char text[128];
    std::snprintf(text, sizeof text, "%d%d%d%d %d%d%d%d %d%d%d%d | %u %u %u %u %u %u %u %u", k.up, k.down,
                  k.left, k.right, k.btnA, k.btnB, k.btnC, k.btnD, k.start, k.select, k.esc, k.menu,
                  k.upHold, k.downHold, k.leftHold, k.rightHold, k.btnAHold, k.btnBHold, k.btnCHold,
                  k.btnDHold);
    return text;
}

struct Step {
    char action;   // 'd' key-down, 'u' key-up, '+' one advance step, 'm' a mouse event carrying the key
    SDLKey key;
    // The complete state after this step, so a change to an unrelated control fails the step too.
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
        // Each case starts with nothing held; within a case the state carries over, so every
        // expected picture builds on the steps before it.
        std::memset(&key, 0, sizeof key);
        for (const Step& step : c.steps) {
            SDL_Event event{};
            if (step.action == 'd' || step.action == 'u') {
                event = keyEvent(step.action == 'd' ? SDL_KEYDOWN : SDL_KEYUP, step.key);
                // A press raises the flag but leaves the counter at 0 until the next advance; a
                // release clears both at once.
                Check_Key(event, key);
            } else if (step.action == 'm') {
                event = mouseEventCarrying(step.key);
                // Without this check the mouse cases could pass merely because the event held no
                // key symbol for Check_Key to find.
                ASSERT_EQ(event.key.keysym.sym, step.key) << "the symbol sits where a key event keeps it";
                Check_Key(event, key);
            } else {
                // The key of a '+' step is not read, hence SDLK_UNKNOWN in the tables.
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
    // The key stays down throughout, so the counter runs 1, 2, up to 65535 and then back to 0: a
    // zero counter does not prove that a press is new.
    for (int i = 0; i < 65536; ++i) advanceHoldCounters(key);
    EXPECT_EQ(key.rightHold, 0);
    advanceHoldCounters(key);
    EXPECT_EQ(key.rightHold, 1);
}

// The fixed map and the players' maps are one kind of map: the fixed map is player 1's default keys
// with no Menu key, where a player's undefined Menu key is 0, the symbol of an unknown key.
TEST(KeyMaps, TheUnknownKeyReachesMenuOnlyThroughAPlayersMap) {
    _Key_State_MP playerOne{}, playerTwo{};
    IniKey_MP_P1(playerOne);
    IniKey_MP_P2(playerTwo);
    // Compares only the bytes laid out before keyMenu, so the check depends on the member order of
    // _Key_State_MP.
    EXPECT_EQ(std::memcmp(&Fixed_Key_Map, &playerOne, offsetof(_Key_State_MP, keyMenu)), 0);
    struct Case {
        const char* name;
        const _Key_State_MP* map;
        Uint8 menu;
    };
    const Case cases[] = {
        {"the fixed map", &Fixed_Key_Map, 0},
        {"player 1's map", &playerOne, 1},
        {"player 2's map", &playerTwo, 1},
    };
    for (const Case& c : cases) {
        _Key_State key{};
        // SDLK_UNKNOWN is 0 and so equals a player's undefined Menu key, which is why the press
        // raises Menu through both players' maps.
        applyThroughMap({_Input_Kind::Key, true, SDLK_UNKNOWN, 0, _Control::Up}, *c.map, key);
        EXPECT_EQ(key.menu, c.menu) << c.name;
        applyThroughMap({_Input_Kind::Key, false, SDLK_UNKNOWN, 0, _Control::Up}, *c.map, key);
        EXPECT_EQ(key.menu, 0) << c.name;
    }
}
