#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "content/Database.h"
#include "duel/ArenaState.h"
#include "game/SceneLoop.h"
#include "input/KeyMap.h"
#include "input/KeyRedefine.h"
#include "support/FrameDriver.h"
#include "support/Pixels.h"
#include "support/TestSystem.h"
#include "text/Font.h"
#include "text/FontFolder.h"
#include "text/ToolScreenProbe.h"

namespace {

// Key events one per frame. The screen polls before pacing: an event pushed after pacing call
// `at` is seen in frame at + 1.
struct _Script {
    Frame_Driver& driver;
    int at = 0;

    void press(SDLKey key) { driver.press(at++, key); }
    void release(SDLKey key) { driver.release(at++, key); }
    void tap(SDLKey key) {
        press(key);
        release(key);
    }
    void taps(SDLKey key, int count) {
        for (int i = 0; i < count; ++i) tap(key);
    }
    // Button A (f) on the current row, its release, then the new key.
    void capture(SDLKey key) {
        tap(SDLK_f);
        tap(key);
    }
    // The frame in which the last scripted event is polled.
    int lastFrame() const { return at; }
};

class KeyRedefineScreen : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameState(system);
        SDL_FillRect(system.screen, nullptr, 0);
        std::memset(&map, 0, sizeof map);
        IniKey_MP_P1(map);
    }
    void run() { KeyReDefine(system, map); }
    // Runs a script that does not leave the screen, up to the frame after its last event.
    void runUntilLimit() { EXPECT_THROW(run(), Frame_Limit); }

    _System& system = testSystem();
    _Font_Tree fonts;
    _Key_State_MP map;
};

} // namespace

TEST_F(KeyRedefineScreen, RowsShowPlayerOnesDefaults) {
    const char* const rows[] = {"Up : 273",       "Down : 274",     "Left : 276",     "Right : 275",
                                "Button A : 102", "Button B : 100", "Button C : 115", "Button D :  97",
                                "Select :  32",   "Start :  13",    "Esc :  27",      "Menu :   0",
                                "Done & Exit"};
    for (int row = 0; row < 13; ++row) EXPECT_EQ(keyRowText(map, row), rows[row]) << "row " << row;
    EXPECT_EQ(keyRowText(map, 13), "");
}

TEST_F(KeyRedefineScreen, OpensWithTheGrowingBoxAndLeavesOnDoneAndExit) {
    system.redefItem = 7;
    system.redefState = 2;
    const _Font_Tally before = fontTally;
    Frame_Driver driver(100);
    std::vector<_Box_Seen> seen;
    std::vector<_Rgb> layout;
    driver.onFrame([&](int frame) {
        seen.push_back(seenBox(system.screen));
        if (frame == 18) {
            // The test font's glyphs are solid blocks one pixel in and two pixels down from the pen.
            for (auto [x, y] : {std::pair{111, 22}, {111, 102}, {111, 182}, {111, 282}, {101, 22}, {201, 2},
                                {141, 302}}) {
                layout.push_back(pixelAt(system.screen, x, y));
            }
        }
    });
    _Script script{driver, 20};
    script.tap(SDLK_UP);
    script.press(SDLK_f);
    run();

    EXPECT_EQ(driver.frames(), script.lastFrame()) << "leaves in the frame that polls the press of A";
    for (size_t frame = 0; frame < std::size(Opening_Box_Heights); ++frame) {
        const int size = Opening_Box_Heights[frame];
        EXPECT_EQ(seen[frame].outerHeight, size) << "frame " << frame + 1;
        EXPECT_EQ(seen[frame].outerWidth, size) << "frame " << frame + 1;
        EXPECT_EQ(seen[frame].innerLeft, 320 - size / 2 + 5) << "frame " << frame + 1;
    }
    const std::vector<_Rgb> expected = {
        {255, 255, 255}, // Up row in white
        {25, 245, 255},  // Button A row in cyan
        {0, 230, 100},   // Select row in green
        {255, 125, 125}, // Done & Exit in red at y 280
        {25, 245, 255},  // the cursor on row 0
        {255, 125, 125}, // the key line in red
        {102, 102, 238}, // no prompt while browsing
    };
    EXPECT_EQ(layout, expected);
    EXPECT_EQ(system.redefItem, 12);
    EXPECT_EQ(system.redefState, 0);
    EXPECT_EQ(fontTally.released - before.released, 7u) << "its fonts are released on leaving";
    EXPECT_EQ(fontTally.loaded - before.loaded, 7u);
}

TEST_F(KeyRedefineScreen, CursorMovesAndWraps) {
    struct Case {
        const char* name;
        std::vector<SDLKey> taps;
        Sint16 row;
    };
    const Case cases[] = {
        {"Down twice goes from Up to Left", {SDLK_DOWN, SDLK_DOWN}, 2},
        {"Up on row 0 goes to Done & Exit", {SDLK_UP}, 12},
        {"Down on Done & Exit goes to row 0", {SDLK_UP, SDLK_DOWN}, 0},
        {"Right moves down", {SDLK_RIGHT}, 1},
        {"Left moves up", {SDLK_LEFT}, 12},
        {"each press moves once", {SDLK_RIGHT, SDLK_RIGHT, SDLK_LEFT, SDLK_DOWN}, 2},
        {"other keys do not move it", {SDLK_d, SDLK_ESCAPE, SDLK_g}, 0},
    };
    for (const Case& c : cases) {
        resetGameState(system);
        Frame_Driver driver(int(c.taps.size()) * 2 + 3);
        _Script script{driver};
        for (SDLKey key : c.taps) script.tap(key);
        runUntilLimit();
        EXPECT_EQ(system.redefItem, c.row) << c.name;
        EXPECT_EQ(system.redefState, 0) << c.name;
    }
    resetGameState(system);
    Frame_Driver held(12);
    held.press(0, SDLK_DOWN);
    runUntilLimit();
    EXPECT_EQ(system.redefItem, 1) << "a held arrow moves once";
}

TEST_F(KeyRedefineScreen, ACapturedKeyGoesIntoItsRowsField) {
    // Select is listed before Start: rows 8 and 9 edit the map's tenth and ninth fields.
    Sint16 _Key_State_MP::*const fields[12] = {
        &_Key_State_MP::keyUp,     &_Key_State_MP::keyDown,  &_Key_State_MP::keyLeft,
        &_Key_State_MP::keyRight,  &_Key_State_MP::keyA,     &_Key_State_MP::keyB,
        &_Key_State_MP::keyC,      &_Key_State_MP::keyD,     &_Key_State_MP::keySelect,
        &_Key_State_MP::keyStart,  &_Key_State_MP::keyEsc,   &_Key_State_MP::keyMenu,
    };
    for (int row = 0; row < 12; ++row) {
        resetGameState(system);
        _Key_State_MP expected;
        std::memset(&expected, 0, sizeof expected);
        IniKey_MP_P1(expected);
        expected.*fields[row] = SDLK_F5;
        IniKey_MP_P1(map);
        map.keyMenu = 0;

        Frame_Driver driver(60);
        _Script script{driver};
        script.taps(SDLK_DOWN, row);
        script.capture(SDLK_F5);
        driver.onFrame([&](int frame) {
            if (frame == script.lastFrame()) {
                EXPECT_EQ(system.redefItem, row) << "the cursor stays on its row";
            }
        });
        runUntilLimit();
        EXPECT_EQ(std::memcmp(&map, &expected, sizeof map), 0) << "row " << row << " stores 286 only in its field";
        EXPECT_EQ(system.redefState, 0) << "row " << row;
    }
}

TEST_F(KeyRedefineScreen, RowFourTakesGAndGThenChoosesAndLeaves) {
    Frame_Driver driver(100);
    _Script script{driver};
    script.taps(SDLK_DOWN, 4);
    script.press(SDLK_f);
    script.release(SDLK_f);
    const int prompted = script.lastFrame();
    script.press(SDLK_g);
    const int captured = script.lastFrame();
    script.release(SDLK_g);
    script.taps(SDLK_UP, 5);
    script.tap(SDLK_f); // no longer button A
    script.press(SDLK_g);
    std::vector<Sint16> states;
    _Rgb prompt{0, 0, 0};
    driver.onFrame([&](int frame) {
        if (frame == prompted || frame == captured) states.push_back(system.redefState);
        if (frame == prompted + 1) prompt = pixelAt(system.screen, 141, 302);
    });
    run();
    EXPECT_EQ(map.keyA, 103);
    EXPECT_EQ(states, (std::vector<Sint16>{2, 0})) << "armed by f, waiting after its release, stored on g";
    EXPECT_EQ(prompt, (_Rgb{255, 255, 255})) << "the prompt shows in white at (140, 300) while waiting";
    EXPECT_EQ(driver.frames(), script.lastFrame()) << "g on Done & Exit leaves";
}

// A arms row 0; in the next frame another key's press and A's release come together, and in the
// frame after that the new key. The queue hands A's release on in that third frame, just ahead of
// the new key: the screen sees both, so the release opens the wait and the key is taken at once.
TEST_F(KeyRedefineScreen, AReleaseHandedOnWithTheNewKeyStillOpensTheWait) {
    Frame_Driver driver(8);
    driver.press(0, SDLK_f);   // frame 1: A arms the row
    driver.press(1, SDLK_d);   // frame 2: d, and A let go
    driver.release(1, SDLK_f);
    driver.press(2, SDLK_g);   // frame 3: the new key
    std::vector<Sint16> states, upKeys;
    driver.onFrame([&](int frame) {
        if (frame > 3) return;
        states.push_back(system.redefState);
        upKeys.push_back(map.keyUp);
    });
    runUntilLimit();
    EXPECT_EQ(states, (std::vector<Sint16>{1, 1, 0})) << "armed, still armed under d, stored in frame 3";
    EXPECT_EQ(upKeys, (std::vector<Sint16>{SDLK_UP, SDLK_UP, SDLK_g}));
    EXPECT_EQ(map.keyUp, SDLK_g);
    EXPECT_EQ(system.redefState, 0);
}

// The frame's events count in their order, against the state the frame began in: a key taken as
// the new key does not also arm the row, and a release handed on ahead of A's press is not the
// release the armed row waits for.
TEST_F(KeyRedefineScreen, AFramesEventsCountInTheirOrder) {
    struct Pushed {
        int at;
        Uint8 type;
        SDLKey key;
    };
    struct Case {
        const char* name;
        std::vector<Pushed> events;
        std::vector<Sint16> states; // in frames 1, 2, ...
        Sint16 upKey;
    };
    const Case cases[] = {
        {"A's own key taken as row 0's key",
         {{0, SDL_KEYDOWN, SDLK_f}, {1, SDL_KEYUP, SDLK_f}, {2, SDL_KEYDOWN, SDLK_f}, {3, SDL_KEYUP, SDLK_f}},
         {1, 2, 0, 0, 0}, SDLK_f},
        // Frame 3 takes d's release, which waited behind s, and then A's press.
        {"a release ahead of the arming press",
         {{0, SDL_KEYDOWN, SDLK_d}, {1, SDL_KEYDOWN, SDLK_s}, {1, SDL_KEYUP, SDLK_d}, {2, SDL_KEYDOWN, SDLK_f}},
         {0, 0, 1, 1, 1}, SDLK_UP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGameState(system);
        IniKey_MP_P1(map);
        Frame_Driver driver(int(c.states.size()));
        for (const Pushed& pushed : c.events) driver.push(pushed.at, keyEvent(pushed.type, pushed.key));
        std::vector<Sint16> states;
        driver.onFrame([&](int) { states.push_back(system.redefState); });
        runUntilLimit();
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(map.keyUp, c.upKey);
    }
}

// Every key counts on this screen, one event a frame, also a key of no map: F5 taken as row 0's
// key in one frame, and Down, pressed right behind it, seen in the next, where it moves the cursor.
TEST_F(KeyRedefineScreen, AKeyOfNoMapTakesItsOwnFrameAheadOfTheArrowBehindIt) {
    Frame_Driver driver(6);
    driver.press(0, SDLK_f);    // frame 1: A arms row 0
    driver.release(1, SDLK_f);  // frame 2: its release opens the wait
    driver.press(2, SDLK_F5);   // both in frame 3: the new key,
    driver.press(2, SDLK_DOWN); // and Down behind it
    std::vector<Sint16> states, rows;
    driver.onFrame([&](int) {
        states.push_back(system.redefState);
        rows.push_back(system.redefItem);
    });
    runUntilLimit();
    EXPECT_EQ(map.keyUp, SDLK_F5);
    EXPECT_EQ(states, (std::vector<Sint16>{1, 2, 0, 0, 0, 0}));
    EXPECT_EQ(rows, (std::vector<Sint16>{0, 0, 0, 1, 1, 1}));
}

TEST_F(KeyRedefineScreen, ArrowsAreCapturedWhileThePromptShows) {
    Frame_Driver driver(40);
    _Script script{driver};
    script.tap(SDLK_f);
    script.press(SDLK_DOWN);
    driver.onFrame([&](int frame) {
        if (frame > script.lastFrame()) {
            EXPECT_EQ(system.redefItem, 0) << "frame " << frame;
        }
    });
    runUntilLimit();
    EXPECT_EQ(map.keyUp, SDLK_DOWN);
    EXPECT_EQ(system.redefItem, 0) << "the captured arrow did not move the cursor";
}

TEST_F(KeyRedefineScreen, LeavesOnceInTheFirstFrameOfThePress) {
    Frame_Driver driver(60);
    _Script script{driver};
    script.tap(SDLK_UP);
    script.press(SDLK_f);
    run();
    EXPECT_EQ(driver.frames(), script.lastFrame());
    EXPECT_EQ(system.key.btnA, 1) << "the screen leaves A held in the system's key state";

    // Opened again with A still held: its counter keeps running, so A is not seen until released.
    {
        Frame_Driver again(60);
        again.keyAlreadyDown(SDLK_f);
        _Script second{again};
        second.tap(SDLK_UP);
        second.release(SDLK_f);
        second.press(SDLK_f);
        run();
        EXPECT_EQ(again.frames(), second.lastFrame()) << "leaves on the first fresh press";
    }
    // Opened again after A was let go elsewhere (the release went to another screen): A is let go
    // here at once, and its first press leaves.
    Frame_Driver third(60);
    _Script script3{third};
    script3.tap(SDLK_UP);
    script3.press(SDLK_f);
    run();
    EXPECT_EQ(third.frames(), script3.lastFrame()) << "leaves on the first press";
}

// The title keeps its presses in the system's key state, and the duel that A starts there takes
// A's release. On the key screen A reads as up all the same, and its first press there chooses.
TEST(KeyRedefineAfterTheTitle, AThatStartedTheDuelIsUpOnTheKeyScreen) {
    _System& system = testSystem();
    resetGameState(system);
    Scene_idx = Scene_Title;
    _Database database;
    Frame_Driver driver(1000);
    driver.press(5, SDLK_RETURN); // opens the menu, which takes keys from its 16th frame on
    driver.release(6, SDLK_RETURN);
    driver.press(30, SDLK_f); // starts the duel; its release comes during the start's hold
    driver.release(31, SDLK_f);
    int arenaStart = 0;
    Uint8 btnAOnTheKeyScreen = 9;
    driver.onFrame([&](int frame) {
        if (!arenaStart && runningArena()) {
            arenaStart = frame;
            driver.press(frame + 5, SDLK_F1);
            driver.release(frame + 6, SDLK_F1);
            driver.press(frame + 8, SDLK_UP); // to "Done & Exit"
            driver.release(frame + 9, SDLK_UP);
            driver.press(frame + 11, SDLK_f);
            driver.release(frame + 12, SDLK_f);
            driver.press(frame + 20, SDLK_ESCAPE);
        }
        if (arenaStart && frame == arenaStart + 10) btnAOnTheKeyScreen = system.key.btnA;
    });
    EXPECT_NO_THROW(Game_Loop(system, database)) << "the key screen did not close on the first press of A";
    EXPECT_GT(arenaStart, 0);
    EXPECT_EQ(btnAOnTheKeyScreen, 0);
    EXPECT_TRUE(Game_Quit);
    EXPECT_EQ(driver.frames(), arenaStart + 21) << "Escape in the arena after the key screen";
}
