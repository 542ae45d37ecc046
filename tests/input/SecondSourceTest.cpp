// A source of controls beside the keyboard: a fake pad that queues the game's own input events for
// one player, as a real pad's events come. Nothing of the arena or the title knows where a control
// came from: the fake pad rides a knight and works the title's menu.
#include <gtest/gtest.h>
#include <vector>

#include "duel/Arena.h"
#include "duel/ArenaState.h"
#include "editor/EditorFixture.h"
#include "frontend/TitleScene.h"
#include "input/EventQueue.h"
#include "input/ScreenInput.h"
#include "support/FrameDriver.h"
#include "support/TestSystem.h"

namespace {

// The fake pad's presses and releases, by the frame after which they come.
struct _Pad_Step {
    int frame;
    Uint8 player;
    _Control control;
    bool down;
};

void fakePad(Frame_Driver& driver, const std::vector<_Pad_Step>& steps) {
    driver.onFrame([steps](int frame) {
        for (const _Pad_Step& step : steps) {
            if (step.frame == frame) queueInput({_Input_Kind::Pad, step.down, 0, step.player, step.control});
        }
    });
}

} // namespace

// Player 2's pad holds Right for 30 frames while no key is down: the arena must not take the
// held control for a lost release, and player 1's knight stays where it is.
TEST(SecondSource, AFakePadRidesItsPlayersKnightOnly) {
    resetGameState(testSystem());
    Frame_Driver driver(80);
    fakePad(driver, {{10, Player_Two, _Control::Right, true}, {40, Player_Two, _Control::Right, false}});
    std::vector<Uint16> posX[2];
    std::vector<Uint8> right[2];
    driver.onFrame([&](int) {
        const _Arena_State* arena = runningArena();
        for (int k = 0; k < 2; ++k) {
            posX[k].push_back(arena->knight[k].posX);
            right[k].push_back(arena->knight[k].key.right);
        }
    });
    try {
        GL002(testSystem(), testDatabase());
    } catch (const Frame_Limit&) {
    }
    ASSERT_EQ(posX[1].size(), 80u);
    for (int frame = 12; frame <= 40; ++frame) EXPECT_TRUE(right[1][frame - 1]) << "frame " << frame;
    EXPECT_FALSE(right[1][42 - 1]) << "let go the frame after its release";
    EXPECT_GT(posX[1][40 - 1], posX[1][10 - 1]) << "player 2's knight rode right";
    EXPECT_EQ(posX[0].front(), posX[0].back()) << "player 1's knight stayed";
    for (Uint8 held : right[0]) EXPECT_FALSE(held);
}

// Player 1's pad opens the title's menu with its first press and starts the duel with A.
TEST(SecondSource, AFakePadWorksTheTitlesMenu) {
    resetGameState(testSystem());
    Frame_Driver driver(400);
    fakePad(driver, {{20, Player_One, _Control::Down, true},
                     {22, Player_One, _Control::Down, false},
                     {80, Player_One, _Control::A, true},
                     {82, Player_One, _Control::A, false}});
    GL000(testSystem());
    EXPECT_EQ(Scene_idx, Scene_Arena);
    EXPECT_FALSE(Game_Quit);
    EXPECT_LT(driver.frames(), 200) << "the duel was chosen at the pad's A, not by the title running out";
}
