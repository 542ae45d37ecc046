// The browser's joystick driver, in Chromium with the stubbed gamepads of tests/web/pad-stub.js
// (ci/web.sh runs it with tests/web/run-program.js and that stub): SDL sees its slots from the
// start, a pad's buttons and axes arrive as SDL's joystick events, pads that come later fill free
// slots, and a pad that goes lets go of everything it held in the next update, however it went.
#include <emscripten.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

namespace {

constexpr int Slots = 4;
constexpr int Buttons = 17;

// The joystick events of one pump of SDL's events, a line each: "down 0 12", "up 1 3",
// "axis 0 1 -32768" (slot, button or axis, value). Other events are taken and left out.
std::vector<std::string> pumpJoystickEvents() {
    SDL_PumpEvents();
    std::vector<std::string> lines;
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_ALLEVENTS) == 1) {
        if (event.type == SDL_JOYBUTTONDOWN || event.type == SDL_JOYBUTTONUP) {
            lines.push_back(std::string(event.type == SDL_JOYBUTTONDOWN ? "down " : "up ") +
                            std::to_string(event.jbutton.which) + " " + std::to_string(event.jbutton.button));
        } else if (event.type == SDL_JOYAXISMOTION) {
            lines.push_back("axis " + std::to_string(event.jaxis.which) + " " + std::to_string(event.jaxis.axis) +
                            " " + std::to_string(event.jaxis.value));
        }
    }
    return lines;
}

using Lines = std::vector<std::string>;

void plug(int index, const char* id, const char* mapping = "standard") {
    EM_ASM({ padStub.plug($0, UTF8ToString($1), UTF8ToString($2)); }, index, id, mapping);
}
void button(int index, int which, bool pressed) {
    EM_ASM({ padStub.button($0, $1, $2); }, index, which, pressed);
}
void axis(int index, int which, double value) { EM_ASM({ padStub.axis($0, $1, $2); }, index, which, value); }
void pull(int index) { EM_ASM({ padStub.pull($0); }, index); }
void vanish(int index) { EM_ASM({ padStub.vanish($0); }, index); }
void announceGone(int index) { EM_ASM({ padStub.announceGone($0); }, index); }

// SDL started as the game starts it, every slot opened with its events on; the page's pads are
// those each test plugs (none at first, and none of an earlier test's).
class PadDriver : public ::testing::Test {
protected:
    void SetUp() override {
        EM_ASM({ padStub.clear(); });
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        for (int slot = 0; slot < SDL_NumJoysticks(); ++slot) joysticks.push_back(SDL_JoystickOpen(slot));
        SDL_JoystickEventState(SDL_ENABLE);
        pumpJoystickEvents();
    }
    void TearDown() override {
        for (SDL_Joystick* joystick : joysticks) SDL_JoystickClose(joystick);
        SDL_Quit();
    }
    std::vector<SDL_Joystick*> joysticks;
};

TEST_F(PadDriver, EverySlotIsThereFromTheStartAndSaysItIsEmpty) {
    ASSERT_EQ(SDL_NumJoysticks(), Slots);
    for (int slot = 0; slot < Slots; ++slot) {
        ASSERT_NE(joysticks[slot], nullptr);
        EXPECT_EQ(SDL_JoystickNumButtons(joysticks[slot]), Buttons);
        EXPECT_EQ(SDL_JoystickNumAxes(joysticks[slot]), 4);
        EXPECT_EQ(SDL_JoystickNumHats(joysticks[slot]), 0);
        EXPECT_EQ(std::string(SDL_JoystickName(slot)), "Empty gamepad slot " + std::to_string(slot + 1));
    }
    EXPECT_EQ(pumpJoystickEvents(), Lines{});
}

TEST_F(PadDriver, ButtonsAndAxesArriveAsJoystickEventsOnlyWhenTheyChange) {
    plug(2, "Test pad A (STANDARD GAMEPAD)");
    EXPECT_EQ(pumpJoystickEvents(), Lines{}) << "a pad at rest sends nothing";
    EXPECT_EQ(std::string(SDL_JoystickName(0)), "Test pad A (STANDARD GAMEPAD)");
    button(2, 0, true);
    button(2, 15, true);
    EXPECT_EQ(pumpJoystickEvents(), (Lines{"down 0 0", "down 0 15"}));
    EXPECT_EQ(pumpJoystickEvents(), Lines{}) << "a held button is sent once";
    EXPECT_EQ(SDL_JoystickGetButton(joysticks[0], 15), 1);
    button(2, 0, false);
    button(2, 16, true);
    EXPECT_EQ(pumpJoystickEvents(), (Lines{"up 0 0", "down 0 16"}));

    // The browser's -1..1 over SDL's whole range.
    const struct { double browser; int sdl; } Axis_Values[] = {
        {-1, -32768}, {1, 32767}, {0.5, 16384}, {-0.25, -8192}, {0.001, 33}, {0, 0}, {-1.5, -32768}, {1.5, 32767}};
    for (const auto& value : Axis_Values) {
        axis(2, 3, value.browser);
        EXPECT_EQ(pumpJoystickEvents(), Lines{"axis 0 3 " + std::to_string(value.sdl)}) << "browser's " << value.browser;
    }
}

TEST_F(PadDriver, PadsThatComeLaterFillTheFreeSlotsInTurn) {
    plug(1, "First pad");
    button(1, 9, true);
    plug(0, "Second pad");
    button(0, 3, true);
    // Pads seen in the same reading take the free slots in the browser's order.
    EXPECT_EQ(pumpJoystickEvents(), (Lines{"down 0 3", "down 1 9"}));
    EXPECT_EQ(std::string(SDL_JoystickName(0)), "Second pad");
    EXPECT_EQ(std::string(SDL_JoystickName(1)), "First pad");
    plug(3, "Third pad");
    button(3, 1, true);
    EXPECT_EQ(pumpJoystickEvents(), Lines{"down 2 1"});
    // Pads without the standard layout take no slot: their buttons are not the game's.
    plug(2, "Odd pad", "");
    button(2, 0, true);
    EXPECT_EQ(pumpJoystickEvents(), Lines{});
    EXPECT_EQ(std::string(SDL_JoystickName(3)), "Empty gamepad slot 4");
}

// However a pad goes, everything it held is let go in the next update, and its slot says it is
// empty; a pad that comes meanwhile takes a slot of its own.
TEST_F(PadDriver, APadThatGoesLetsGoOfEverythingItHeld) {
    const struct { const char* how; void (*leave)(int); } Ways[] = {
        {"pulled (gone from the list, and the browser says so)", pull},
        {"gone from the list with no word", vanish},
        {"said gone while still listed", announceGone},
    };
    for (const auto& way : Ways) {
        SCOPED_TRACE(way.how);
        EM_ASM({ padStub.clear(); });
        pumpJoystickEvents();
        plug(0, "Leaving pad");
        button(0, 0, true);
        button(0, 14, true);
        axis(0, 0, -1);
        axis(0, 1, 0.75);
        EXPECT_EQ(pumpJoystickEvents(), (Lines{"down 0 0", "down 0 14", "axis 0 0 -32768", "axis 0 1 24575"}));
        way.leave(0);
        plug(1, "Waiting pad");
        button(1, 2, true);
        EXPECT_EQ(pumpJoystickEvents(), (Lines{"up 0 0", "up 0 14", "axis 0 0 0", "axis 0 1 0", "down 1 2"}));
        EXPECT_EQ(std::string(SDL_JoystickName(0)), "Empty gamepad slot 1");
        EXPECT_EQ(std::string(SDL_JoystickName(1)), "Waiting pad");
        EXPECT_EQ(pumpJoystickEvents(), Lines{});
    }
}

TEST_F(PadDriver, APadSaidGoneStaysOutUntilTheBrowserSaysItIsBack) {
    plug(0, "Flaky pad");
    button(0, 5, true);
    EXPECT_EQ(pumpJoystickEvents(), Lines{"down 0 5"});
    announceGone(0);
    EXPECT_EQ(pumpJoystickEvents(), Lines{"up 0 5"});
    EXPECT_EQ(pumpJoystickEvents(), Lines{}) << "still listed, but said gone";
    plug(0, "Flaky pad");
    button(0, 5, true);
    EXPECT_EQ(pumpJoystickEvents(), Lines{"down 0 5"});
}

// With every slot taken, a pad that replaces another in one reading waits a reading for the freed
// slot, so that the slot's releases come first.
TEST_F(PadDriver, AnotherPadAtTheSamePlaceInTheBrowsersListIsANewPad) {
    plug(0, "Old pad");
    for (int index = 1; index < Slots; ++index) plug(index, ("Pad " + std::to_string(index)).c_str());
    button(0, 1, true);
    EXPECT_EQ(pumpJoystickEvents(), Lines{"down 0 1"});
    vanish(0);
    plug(0, "New pad");
    button(0, 1, true);
    EXPECT_EQ(pumpJoystickEvents(), Lines{"up 0 1"});
    EXPECT_EQ(pumpJoystickEvents(), Lines{"down 0 1"});
    EXPECT_EQ(std::string(SDL_JoystickName(0)), "New pad");
}

// SDL drops what its full queue cannot take but keeps the joystick's new state: a release lost that
// way would hold a button for good. The driver sends it once there is room.
TEST_F(PadDriver, AReleaseWaitsForRoomInAFullQueue) {
    plug(0, "Busy pad");
    button(0, 0, true);
    EXPECT_EQ(pumpJoystickEvents(), Lines{"down 0 0"});
    SDL_Event filler;
    SDL_memset(&filler, 0, sizeof filler);
    filler.type = SDL_USEREVENT;
    while (SDL_PushEvent(&filler) == 0) {
    }
    pull(0);
    SDL_PumpEvents();
    EXPECT_EQ(SDL_JoystickGetButton(joysticks[0], 0), 1) << "held until its release can be sent";
    EXPECT_EQ(pumpJoystickEvents(), Lines{}) << "the queue drained; nothing was sent into the full queue";
    EXPECT_EQ(pumpJoystickEvents(), Lines{"up 0 0"});
}

} // namespace
