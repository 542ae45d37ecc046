#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

#include "content/Database.h"
#include "game/SceneLoop.h"
#include "support/FrameDriver.h"
#include "support/TestSystem.h"

namespace {

struct Played {
    Sint16 lastScene;
    int frames;
};

// Runs the scene loop from the opening with a key script until the game quits.
Played playFromTheOpening(const std::function<void(Frame_Driver&)>& script) {
    _System& system = testSystem();
    resetGameState(system);
    _Database database;
    Frame_Driver driver(6000);
    script(driver);
    Game_Loop(system, database);
    EXPECT_TRUE(Game_Quit);
    return {Scene_idx, driver.frames()};
}

} // namespace

TEST(SceneLoop, FollowsTheSceneTable) {
    // Escape in the opening ends the game at the end of that frame, without the wipe.
    Played escape = playFromTheOpening([](Frame_Driver& d) { d.press(3, SDLK_ESCAPE); });
    EXPECT_EQ(escape.lastScene, Scene_Opening);
    EXPECT_EQ(escape.frames, 3);

    // Button A hands over to the title, button D straight to the arena; Escape then ends the game.
    Played toTitle = playFromTheOpening([](Frame_Driver& d) {
        d.press(2, SDLK_f);
        d.release(3, SDLK_f);
        d.press(120, SDLK_ESCAPE);
    });
    EXPECT_EQ(toTitle.lastScene, Scene_Title);

    Played toArena = playFromTheOpening([](Frame_Driver& d) {
        d.press(2, SDLK_a);
        d.release(3, SDLK_a);
        d.press(120, SDLK_ESCAPE);
    });
    EXPECT_EQ(toArena.lastScene, Scene_Arena);
}

TEST(SceneLoop, TheOpeningTimesOutToTheTitle) {
    Played timeout = playFromTheOpening([](Frame_Driver& d) { d.press(700, SDLK_ESCAPE); });
    EXPECT_EQ(timeout.lastScene, Scene_Title);
}

// A run of its own, in a process that has run nothing else: Scene_idx as the program starts it,
// and the scene that Escape, pressed at once, ends the run from.
TEST(SceneLoopDeathTest, TheFirstSceneOfARunIsTheOpening) {
    EXPECT_EXIT(
        {
            const int atStart = Scene_idx;
            Frame_Driver driver;
            driver.press(3, SDLK_ESCAPE);
            const int status = SDL_main(0, nullptr);
            std::fprintf(stderr, "start %d, left from scene %d after %d frames\n", atStart, Scene_idx,
                         driver.frames());
            std::exit(status);
        },
        testing::ExitedWithCode(0), "start 1, left from scene 1 after 3 frames");
}

TEST(SceneLoopDeathTest, EscapeEndsTheRunWithStatusZeroFromEveryScene) {
    struct Case {
        const char* scene;
        SDLKey leave;   // the key that leaves the opening (none stays in it)
    };
    const Case cases[] = {{"opening", SDLK_UNKNOWN}, {"title", SDLK_f}, {"arena", SDLK_a}};
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                Frame_Driver driver;
                if (c.leave != SDLK_UNKNOWN) {
                    driver.press(2, c.leave);
                    driver.release(3, c.leave);
                }
                driver.press(120, SDLK_ESCAPE);
                std::exit(SDL_main(0, nullptr));
            },
            testing::ExitedWithCode(0), "")
            << c.scene;
    }
}
