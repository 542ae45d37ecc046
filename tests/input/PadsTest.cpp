// Pads through SDL's own queue: joystick events as SDL hands them on, claimed by the players in
// the order their pads are first pressed, riding the knights in the arena beside the keyboard.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "duel/Arena.h"
#include "duel/ArenaState.h"
#include "editor/EditorFixture.h"
#include "input/Pads.h"
#include "support/FrameDriver.h"
#include "support/TestSystem.h"

namespace {

SDL_Event joyButton(Uint8 pad, Uint8 button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.which = pad;
    event.jbutton.button = button;
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

SDL_Event joyHat(Uint8 pad, Uint8 value) {
    SDL_Event event{};
    event.type = SDL_JOYHATMOTION;
    event.jhat.which = pad;
    event.jhat.value = value;
    return event;
}

SDL_Event joyAxis(Uint8 pad, Uint8 axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_JOYAXISMOTION;
    event.jaxis.which = pad;
    event.jaxis.axis = axis;
    event.jaxis.value = value;
    return event;
}

struct _Pushed {
    int frame;
    SDL_Event event;
};

// What a knight's key state shows after a frame: "uldr ABCD" flags, e.g. "1000 0000".
struct _Expected {
    int frame;
    int knight;
    const char* flags;
};

std::string flagsOf(const _Key_State& k) {
    std::string text;
    for (Uint8 flag : {k.up, k.down, k.left, k.right}) text += char('0' + flag);
    text += ' ';
    for (Uint8 flag : {k.btnA, k.btnB, k.btnC, k.btnD}) text += char('0' + flag);
    return text;
}

// Runs the arena with three pads of the Xbox order known, the events pushed, and the keyboard's
// presses; returns both knights' flags after every frame.
std::vector<std::string> playArena(const std::vector<_Pushed>& pushed, const std::vector<std::pair<int, SDLKey>>& keys = {},
                                   int frames = 40) {
    resetGameState(testSystem());
    Frame_Driver driver(frames);
    for (int pad = 0; pad < 3; ++pad) knowPad(pad, Xbox_Order_Layout);
    for (const _Pushed& push : pushed) driver.push(push.frame, push.event);
    for (const auto& key : keys) driver.press(key.first, key.second);
    std::vector<std::string> seen(1);
    driver.onFrame([&](int) {
        const _Arena_State* arena = runningArena();
        seen.push_back(flagsOf(arena->knight[0].key) + " | " + flagsOf(arena->knight[1].key));
    });
    try {
        GL002(testSystem(), testDatabase());
    } catch (const Frame_Limit&) {
    }
    return seen;
}

constexpr Uint8 Button_A = 0, Button_B = 1, Button_Y = 3;

} // namespace

TEST(Pads, ClaimsDirectionsAndTheDeadZone) {
    struct Case {
        const char* name;
        std::vector<_Pushed> pushed;
        std::vector<std::pair<int, const char*>> seen; // frame, both knights' flags
    };
    const Case cases[] = {
        // A hat's diagonal is two presses: one a frame, as two keys pressed together are.
        {"a pad is nobody's until a button is pressed; then the d-pad rides player 1's knight",
         {{2, joyHat(0, SDL_HAT_UP)}, {5, joyButton(0, Button_A, true)}, {8, joyHat(0, SDL_HAT_CENTERED)},
          {10, joyHat(0, SDL_HAT_RIGHTDOWN)}},
         {{4, "0000 0000 | 0000 0000"}, {6, "0000 1000 | 0000 0000"}, {11, "0100 1000 | 0000 0000"},
          {12, "0101 1000 | 0000 0000"}}},
        {"the second pad pressed is player 2's, whichever it is; a third claims nothing",
         {{2, joyButton(1, Button_B, true)}, {4, joyButton(0, Button_Y, true)}, {6, joyButton(2, Button_A, true)},
          {8, joyHat(2, SDL_HAT_LEFT)}},
         {{3, "0000 0100 | 0000 0000"}, {5, "0000 0100 | 0000 0001"}, {10, "0000 0100 | 0000 0001"}}},
        {"the stick rides beyond a quarter of its range and lets go back near the middle",
         {{2, joyButton(0, Button_A, true)}, {3, joyButton(0, Button_A, false)}, {5, joyAxis(0, 0, 8000)},
          {7, joyAxis(0, 0, 9000)}, {9, joyAxis(0, 0, 7000)}, {11, joyAxis(0, 0, 5000)}, {13, joyAxis(0, 1, -20000)},
          {15, joyAxis(0, 1, 30000)}},
         {{6, "0000 0000 | 0000 0000"}, {8, "0001 0000 | 0000 0000"}, {10, "0001 0000 | 0000 0000"},
          {12, "0000 0000 | 0000 0000"}, {14, "1000 0000 | 0000 0000"}, {16, "0100 0000 | 0000 0000"}}},
        {"the hat and the stick hold a direction together: it is let go when both are",
         {{2, joyButton(0, Button_A, true)}, {3, joyHat(0, SDL_HAT_RIGHT)}, {4, joyAxis(0, 0, 32767)},
          {6, joyHat(0, SDL_HAT_CENTERED)}, {8, joyAxis(0, 0, 0)}},
         {{5, "0001 1000 | 0000 0000"}, {7, "0001 1000 | 0000 0000"}, {9, "0000 1000 | 0000 0000"}}},
        {"buttons beyond the layout's and a pad's second hat drive nothing, but a button still claims",
         {{2, joyButton(0, 15, true)}, {3, joyButton(1, Button_A, true)}, {5, joyButton(0, 19, true)}},
         {{4, "0000 0000 | 0000 1000"}, {6, "0000 0000 | 0000 1000"}}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> seen = playArena(c.pushed);
        for (const auto& at : c.seen) EXPECT_EQ(seen.at(size_t(at.first)), at.second) << c.name << ", frame " << at.first;
    }
}

// A pad's events keep the frame rule: a tap is seen for a frame, its release does not wait behind
// other events, and a stick's stream of small moves takes no frame's turn from a key.
TEST(Pads, PadEventsKeepTheFrameRule) {
    std::vector<_Pushed> noise = {{2, joyButton(0, Button_B, true)}, {3, joyButton(0, Button_B, false)}};
    for (int n = 0; n < 100; ++n) noise.push_back({10, joyAxis(0, n % 2, Sint16(n * 61 - 3000))});
    const std::vector<std::string> quiet = playArena({{2, joyButton(0, Button_B, true)}, {3, joyButton(0, Button_B, false)}},
                                                     {{10, SDLK_f}});
    const std::vector<std::string> noisy = playArena(noise, {{10, SDLK_f}});
    ASSERT_EQ(quiet.at(11), "0000 1000 | 0000 0000") << "the key alone";
    EXPECT_EQ(noisy.at(11), quiet.at(11)) << "a hundred axis events inside the dead zone hold the key back by no frame";

    const std::vector<std::string> tap =
        playArena({{2, joyButton(0, Button_A, true)}, {2, joyButton(0, Button_A, false)}, {2, joyButton(1, Button_A, true)}});
    EXPECT_EQ(tap.at(3), "0000 1000 | 0000 0000") << "the tap's press";
    EXPECT_EQ(tap.at(4), "0000 0000 | 0000 1000") << "its release, with the next pad's claim behind it";
}

// A pad that goes away lets go of everything it held in the next frame: the platform sends the
// release of every button it held and its stick at rest, all at once (as sdl12-compat does when
// SDL 2 loses a pad). It stays its player's: a press on it works at once.
TEST(Pads, APadLostMidHoldLetsGoInTheNextFrame) {
    const std::vector<std::string> seen = playArena(
        {{2, joyButton(0, Button_A, true)}, {3, joyAxis(0, 0, -32768)}, {4, joyButton(0, Button_B, true)},
         {10, joyAxis(0, 0, 0)}, {10, joyAxis(0, 4, 0)}, {10, joyButton(0, Button_A, false)}, {10, joyButton(0, Button_B, false)},
         {14, joyButton(0, Button_Y, true)}});
    EXPECT_EQ(seen.at(10), "0010 1100 | 0000 0000");
    EXPECT_EQ(seen.at(11), "0000 0000 | 0000 0000") << "let go of the stick, A and B in the frame their releases come";
    EXPECT_EQ(seen.at(15), "0000 0001 | 0000 0000") << "still player 1's";
}
