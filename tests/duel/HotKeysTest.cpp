#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "duel/Arena.h"
#include "duel/ArenaState.h"
#include "duel/HotKeys.h"
#include "editor/EditorFixture.h"
#include "input/KeyMap.h"
#include "input/ScreenInput.h"
#include "support/FrameDriver.h"
#include "support/Pixels.h"
#include "text/FontFolder.h"
#include "text/ToolScreenProbe.h"

namespace {

class ArenaHotKeys : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameState(system);
        knight = handKnight();
        std::memset(&map, 0, sizeof map);
        IniKey_MP_P1(map);
    }
    void hotKeys() { runHotKeys(system, *database, knight, map, hotKey); }
    // The events one arena frame takes, in order.
    void arenaTakes(const std::vector<SDL_Event>& events) {
        std::vector<_Input_Event> taken;
        for (const SDL_Event& event : events) {
            system.lastEvent = event;
            taken.push_back(inputOfKey(event));
        }
        noticeHotKeys(taken, hotKey);
    }
    void arenaPolls(const SDL_Event& event) { arenaTakes({event}); }

    _System& system = testSystem();
    _Database* database = &testDatabase(); // built in the game folder, before the font tree
    _Font_Tree fonts;
    _Knight knight;
    _Key_State_MP map;
    SDLKey hotKey = SDLK_UNKNOWN;
};

} // namespace

TEST_F(ArenaHotKeys, EAndF1OpenTheirScreensAndNothingElseDoes) {
    enum Opens { Nothing, Editor, KeyScreen };
    struct Case {
        const char* name;
        std::vector<SDL_Event> events; // what the arena frame took, in order
        Opens opens;
    };
    const Case cases[] = {
        {"e pressed", {keyEvent(SDL_KEYDOWN, SDLK_e)}, Editor},
        {"e released", {keyEvent(SDL_KEYUP, SDLK_e)}, Editor},
        {"F1 pressed", {keyEvent(SDL_KEYDOWN, SDLK_F1)}, KeyScreen},
        {"F1 released", {keyEvent(SDL_KEYUP, SDLK_F1)}, KeyScreen},
        {"a mouse event carrying 101", {mouseEventCarrying(SDLK_e)}, Nothing},
        {"a mouse event carrying 282", {mouseEventCarrying(SDLK_F1)}, Nothing},
        {"another key", {keyEvent(SDL_KEYDOWN, SDLK_q)}, Nothing},
        // A frame may take a release that waited and then the next key: the release still counts.
        {"e released, then another key pressed", {keyEvent(SDL_KEYUP, SDLK_e), keyEvent(SDL_KEYDOWN, SDLK_x)}, Editor},
        {"F1 released, then e pressed: the later key", {keyEvent(SDL_KEYUP, SDLK_F1), keyEvent(SDL_KEYDOWN, SDLK_e)}, Editor},
        {"e released, then F1 pressed: the later key", {keyEvent(SDL_KEYUP, SDLK_e), keyEvent(SDL_KEYDOWN, SDLK_F1)}, KeyScreen},
    };
    ASSERT_EQ(mouseEventCarrying(SDLK_F1).key.keysym.sym, SDLK_F1);
    for (const Case& c : cases) {
        resetGameState(system);
        knight = handKnight();
        knight.opMenu = 2;
        knight.opItem = 3;
        system.redefItem = 5;
        hotKey = SDLK_UNKNOWN;
        arenaTakes(c.events);
        SDL_FillRect(system.screen, nullptr, 0);
        Frame_Driver driver(50);
        if (c.opens == Editor) driver.press(0, SDLK_q);
        if (c.opens == KeyScreen) {
            driver.press(0, SDLK_UP);
            driver.press(1, SDLK_f);
        }
        hotKeys();
        // Each screen leaves its own mark: its key line at the top, green in the editor and red on
        // the key screen; the editor opens on page 0 with no line; the key screen is left from its
        // last row.
        const _Rgb keyLine = c.opens == Editor ? _Rgb{0, 230, 100} : c.opens == KeyScreen ? _Rgb{255, 125, 125} : _Rgb{0, 0, 0};
        EXPECT_EQ(pixelAt(system.screen, 201, 2), keyLine) << c.name << ": the screen drawn";
        EXPECT_EQ(driver.frames(), c.opens == Editor ? 1 : c.opens == KeyScreen ? 2 : 0) << c.name;
        EXPECT_EQ(knight.opMenu, c.opens == Editor ? 0 : 2) << c.name << ": editor page";
        EXPECT_EQ(knight.opItem, c.opens == Editor ? 0 : 3) << c.name << ": editor line";
        EXPECT_EQ(system.redefItem, c.opens == KeyScreen ? 12 : 5) << c.name << ": key screen row";
    }
}

TEST_F(ArenaHotKeys, TheReleaseOfEAfterClosingOpensTheEditorAgain) {
    Frame_Driver driver(50);
    arenaPolls(keyEvent(SDL_KEYDOWN, SDLK_e));
    driver.press(0, SDLK_q);
    hotKeys();
    ASSERT_EQ(driver.frames(), 1);
    EXPECT_EQ(system.lastEvent.key.keysym.sym, SDLK_q) << "the editor's q is the event polled last";

    hotKeys();
    EXPECT_EQ(driver.frames(), 1) << "the closing q opens nothing";

    arenaPolls(keyEvent(SDL_KEYUP, SDLK_e));
    knight.opMenu = 1;
    driver.press(driver.frames(), SDLK_q);
    hotKeys();
    EXPECT_EQ(driver.frames(), 2) << "the release of e opens the editor again";
    EXPECT_EQ(knight.opMenu, 0);
}

TEST_F(ArenaHotKeys, ChangesMadeInTheScreensStayWithKnightAndMap) {
    Frame_Driver driver(80);
    arenaPolls(keyEvent(SDL_KEYDOWN, SDLK_F1));
    int at = 0;
    driver.press(at++, SDLK_f);
    driver.release(at++, SDLK_f);
    driver.press(at++, SDLK_x); // row 0 (Up) takes x
    driver.press(at++, SDLK_LEFT);
    driver.press(at++, SDLK_f);
    hotKeys();
    EXPECT_EQ(map.keyUp, SDLK_x);
    EXPECT_EQ(map.keyDown, SDLK_DOWN);
    EXPECT_EQ(driver.frames(), at) << "Done & Exit chosen, and its f does not reopen anything";
}

TEST_F(ArenaHotKeys, TheArenaGoesOnWithWhatTheEditorChanged) {
    // Arena and editor both poll before pacing: an event pushed after pacing call n is taken by
    // whichever loop runs frame n + 1. e is taken by arena frame 1, whose hot keys open the editor.
    Frame_Driver driver(400);
    driver.press(0, SDLK_e);
    int at = 1;
    for (int line = 0; line < 6; ++line) { // chiLevelRetard, held three frames a line
        driver.press(at, SDLK_DOWN);
        driver.release(at + 3, SDLK_DOWN);
        at += 4;
    }
    driver.press(at++, SDLK_d); // B lowers it from 1 to 0
    driver.release(at++, SDLK_d);
    driver.press(at++, SDLK_q);
    const int editorClosed = at;
    driver.press(at++, SDLK_f); // back in the arena: charge with A
    driver.press(at + 20, SDLK_ESCAPE);

    bool editorSeen = false;
    int chargedFrames = 0;
    driver.onFrame([&](int frame) {
        _Arena_State* arena = runningArena();
        if (!arena) return;
        if (frame == 1) arena->knight[0].chiLevelRetard = 1;
        if (pixelAt(system.screen, 92, 240) == (_Rgb{255, 255, 255})) editorSeen = true;
        if (frame > editorClosed && arena->knight[0].chiLevelRetard == 0 && arena->knight[0].chargeCount > 0) {
            ++chargedFrames;
        }
    });
    SDL_FillRect(system.screen, nullptr, 0);
    GL002(system, *database);
    resetGameState(system);

    EXPECT_TRUE(editorSeen) << "e in the arena opened the editor";
    EXPECT_GE(chargedFrames, 15) << "the panel went on drawing a charging knight with chiLevelRetard 0";
    EXPECT_EQ(driver.frames(), at + 21);
}

// The pause takes player 1's keys and the hot keys too: e tapped while Space is held opens the
// editor once Space is let go.
TEST_F(ArenaHotKeys, EDuringThePauseOpensTheEditorWhenThePauseEnds) {
    Frame_Driver driver(100);
    driver.press(0, SDLK_SPACE);
    driver.press(3, SDLK_e);
    driver.release(4, SDLK_e);
    driver.release(6, SDLK_SPACE);
    driver.press(40, SDLK_q); // the editor's box has grown to its full size by then
    driver.press(50, SDLK_ESCAPE);
    int editorFrames = 0;
    driver.onFrame([&](int) {
        if (pixelAt(system.screen, 92, 240) == (_Rgb{255, 255, 255})) ++editorFrames;
    });
    SDL_FillRect(system.screen, nullptr, 0);
    EXPECT_NO_THROW(GL002(system, *database)) << "Escape after the editor ends the game";
    resetGameState(system);
    EXPECT_GT(editorFrames, 0) << "the editor was drawn";
}

// The keys whose events take a frame's turn in the arena: both players' keys and the hot keys; any
// other key goes by without holding back the keys behind it.
TEST(ArenaKeysRead, BothPlayersKeysAndTheHotKeysAndNoOthers) {
    _Key_State_MP playerOne{}, playerTwo{};
    IniKey_MP_P1(playerOne);
    IniKey_MP_P2(playerTwo);
    _Key_State one{}, two{};
    _Screen_Input arena;
    arena.feeds = {{&one, &playerOne, Player_One}, {&two, &playerTwo, Player_Two}};
    arena.alsoReads = hotKeySyms();
    const _Inputs_Read read = inputsReadBy(arena);
    const auto reads = [&](SDLKey sym) { return readsInput(read, {_Input_Kind::Key, true, Sint16(sym), 0, _Control::Up}); };
    for (SDLKey sym : {SDLK_f, SDLK_SPACE, SDLK_ESCAPE, SDLK_v, SDLK_x, SDLK_p, SDLK_e, SDLK_F1, SDLK_UNKNOWN}) {
        EXPECT_TRUE(reads(sym)) << SDL_GetKeyName(sym);
    }
    for (SDLKey sym : {SDLK_g, SDLK_q, SDLK_w, SDLK_F2, SDLK_TAB}) EXPECT_FALSE(reads(sym)) << SDL_GetKeyName(sym);
}
