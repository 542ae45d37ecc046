#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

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
// and the scene that Escape, pressed at once, ends the run from. As the window opens, sdl12-compat
// makes sixteen focus events (pointer and keyboard focus lost and gained, four times over), which
// SDL drops at the source: the opening, which reads one event a frame, reads Escape in frame 3 on
// both libraries.
TEST(SceneLoopDeathTest, TheFirstSceneOfARunIsTheOpening) {
    const std::string ended = "start 1, left from scene 1 after 3 frames";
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
        testing::ExitedWithCode(0), ended);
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

TEST(SceneLoop, TheWindowsCloseRequestIsTakenFromTheQueueAndIgnoredInEveryScene) {
    struct Case {
        const char* scene;
        SDLKey leave;   // the key that leaves the opening (none stays in it)
        Sint16 lastScene;
    };
    const Case cases[] = {{"opening", SDLK_UNKNOWN, Scene_Opening}, {"title", SDLK_f, Scene_Title},
                          {"arena", SDLK_a, Scene_Arena}};
    for (const Case& c : cases) {
        int closeRequestsQueuedAtFrame100 = -1;
        Played played = playFromTheOpening([&](Frame_Driver& d) {
            if (c.leave != SDLK_UNKNOWN) {
                d.press(2, c.leave);
                d.release(3, c.leave);
            }
            SDL_Event close{};
            close.type = SDL_QUIT;
            d.push(10, close);
            d.onFrame([&](int frame) {
                SDL_Event peeked;
                if (frame == 100) closeRequestsQueuedAtFrame100 = SDL_PeepEvents(&peeked, 1, SDL_PEEKEVENT, SDL_QUITMASK);
            });
            d.press(120, SDLK_ESCAPE);
        });
        EXPECT_EQ(closeRequestsQueuedAtFrame100, 0) << c.scene << ": the close request was read";
        EXPECT_EQ(played.lastScene, c.lastScene) << c.scene;
        EXPECT_GE(played.frames, 120) << c.scene << ": only Escape ends the game";
    }
}
