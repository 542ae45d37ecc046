#include <gtest/gtest.h>
#include <map>
#include <vector>

#include "FixtureFolder.h"
#include "frontend/OpeningScene.h"
#include "shell/ImageLoader.h"
#include "support/FrameDriver.h"
#include "support/Pixels.h"
#include "support/TestSystem.h"

namespace {

const _Rgb Black{0, 0, 0};
const _Rgb Landscape{200, 60, 20};
const _Rgb Sunset{20, 60, 200};
const _Rgb Poem{30, 180, 40};
constexpr int Wipe_Frames = 32;

void writeOpeningPictures(Fixture_Folder& folder) {
    folder.picture("Scene/001Open/YangtzeRiver.jpg", 640, 480, Landscape);
    folder.picture("Scene/001Open/Sunset.jpg", 640, 480, Sunset);
    folder.picture("Scene/001Open/poem.gif", 100, 40, Poem);
}

// The colour of `above` drawn at `alpha` over `below`, worked out by the library itself on
// pictures set up the way the scene's are (black key, per-surface alpha, display format).
_Rgb blendedOver(_Rgb below, _Rgb above, Uint8 alpha) {
    SDL_Surface* target = SDL_DisplayFormat(SDL_GetVideoSurface());
    SDL_Surface* plain = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, Uint8(below.r), Uint8(below.g), Uint8(below.b)));
    SDL_FillRect(plain, nullptr, SDL_MapRGB(plain->format, Uint8(above.r), Uint8(above.g), Uint8(above.b)));
    SDL_SetColorKey(plain, SDL_SRCCOLORKEY | SDL_RLEACCEL, 0);
    SDL_Surface* picture = SDL_DisplayFormat(plain);
    SDL_SetAlpha(picture, SDL_SRCALPHA | SDL_RLEACCEL, alpha);
    SDL_BlitSurface(picture, nullptr, target, nullptr);
    const _Rgb result = pixelAt(target, 1, 1);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(plain);
    SDL_FreeSurface(target);
    return result;
}

// Leftmost column of `row` that shows exactly `colour`, or -1.
int leftmostColumn(SDL_Surface* screen, int row, _Rgb colour) {
    for (int x = 0; x < screen->w; ++x)
        if (pixelAt(screen, x, row) == colour) return x;
    return -1;
}

} // namespace

TEST(OpeningScene, FadesInTheLandscapeAndTheSunsetAndSlidesInThePoem) {
    _System& system = testSystem();
    resetGameState(system);
    Fixture_Folder folder;
    writeOpeningPictures(folder);
    const _Image_Tally before = imageTally();
    SDL_FillRect(system.screen, nullptr, 0);

    // The alphas are read off the screen: the frame before a checked one the test paints it black,
    // so the checked frame shows exactly the landscape at its alpha, then the sunset at its own.
    struct Blend {
        int frame;
        Uint8 landscape;
        Uint8 sunset;
    };
    const Blend blends[] = {{1, 1, 0},     {59, 59, 0},    {60, 60, 0},    {61, 60, 0},   {300, 60, 0},
                            {301, 60, 2},  {302, 60, 4},   {426, 60, 252}, {427, 60, 254}, {428, 60, 254},
                            {601, 60, 254}};
    // Where the poem strip is drawn, read off its top row: off the screen in the first frame, 2
    // pixels further left each frame, at 0 from frame 321 (x reaches 0 after frame 320).
    const std::map<int, int> stripX = {{1, -1}, {2, 638}, {100, 442}, {320, 2}, {321, 0}, {322, 0}, {601, 0}};

    Frame_Driver driver(2000);
    std::map<int, _Rgb> seen;
    std::map<int, int> seenStripX;
    driver.onFrame([&](int frame) {
        if (frame > 601) return; // the wipe
        seen[frame] = pixelAt(system.screen, 320, 300);
        if (stripX.count(frame)) seenStripX[frame] = leftmostColumn(system.screen, 10, Poem);
        for (const Blend& b : blends)
            if (b.frame == frame + 1) SDL_FillRect(system.screen, nullptr, 0);
    });
    GL001(system);

    for (const Blend& b : blends) {
        const _Rgb expected = blendedOver(blendedOver(Black, Landscape, b.landscape), Sunset, b.sunset);
        EXPECT_EQ(seen[b.frame], expected) << "frame " << b.frame << ": landscape alpha "
                                           << int(b.landscape) << ", sunset alpha " << int(b.sunset);
    }
    EXPECT_FALSE(blendedOver(blendedOver(Black, Landscape, 60), Sunset, 2) == blendedOver(Black, Landscape, 60))
        << "the fixture's colours must show an alpha of 2";
    for (const auto& [frame, x] : stripX) EXPECT_EQ(seenStripX[frame], x) << "strip in frame " << frame;

    // Without a key: 601 frames, then the wipe, then the title.
    ASSERT_FALSE(driver.delays.empty());
    EXPECT_EQ(driver.delays.front(), 1000u) << "a second's pause before the first frame";
    EXPECT_EQ(driver.frames(), 601 + Wipe_Frames);
    EXPECT_EQ(Scene_idx, Scene_Title);
    EXPECT_FALSE(Game_Quit);
    EXPECT_EQ(pixelAt(system.screen, 639, 479), Black);
    EXPECT_EQ(imageTally().loaded - before.loaded, 3u);
    EXPECT_EQ(imageTally().released - before.released, 3u);
}

TEST(OpeningScene, KeysChooseTheNextSceneInTheOrderEscapeButtonAButtonD) {
    _System& system = testSystem();
    struct Key {
        int frame;
        SDLKey sym;
    };
    struct Case {
        const char* name;
        bool heldEsc, heldA, heldD;   // already down as the scene starts (kept from before)
        std::vector<Key> presses;
        int lastFrame;                // of the scene itself, before any wipe
        Sint16 next;
        bool quits;
    };
    const Case cases[] = {
        {"F goes to the title", false, false, false, {{5, SDLK_f}}, 5, Scene_Title, false},
        {"A goes to the duel", false, false, false, {{5, SDLK_a}}, 5, Scene_Arena, false},
        {"buttons A and D together go to the duel", false, true, true, {}, 1, Scene_Arena, false},
        {"Escape ends the game without the wipe", false, false, false, {{5, SDLK_ESCAPE}}, 5, Scene_Opening, true},
        {"Escape with button A still ends the game", true, true, false, {}, 1, Scene_Title, true},
        {"Escape with button D still ends the game", true, false, true, {}, 1, Scene_Arena, true},
        {"keys sent during the pause are taken one per frame", false, false, false,
         {{0, SDLK_s}, {0, SDLK_d}, {0, SDLK_f}}, 3, Scene_Title, false},
        {"a key the scene does not read takes no frame's turn", false, false, false,
         {{0, SDLK_s}, {0, SDLK_e}, {0, SDLK_f}}, 2, Scene_Title, false},
        {"other keys leave the scene running", false, false, false,
         {{5, SDLK_s}, {6, SDLK_RETURN}, {7, SDLK_UP}, {20, SDLK_a}}, 20, Scene_Arena, false},
    };
    for (const Case& c : cases) {
        resetGameState(system);
        Fixture_Folder folder;
        writeOpeningPictures(folder);
        system.key.esc = c.heldEsc;
        system.key.btnA = c.heldA;
        system.key.btnD = c.heldD;
        Frame_Driver driver(1000);
        // Held from before: down on the keyboard too, so the scene does not let them go.
        if (c.heldEsc) driver.keyAlreadyDown(SDLK_ESCAPE);
        if (c.heldA) driver.keyAlreadyDown(SDLK_f);
        if (c.heldD) driver.keyAlreadyDown(SDLK_a);
        for (const Key& key : c.presses) driver.press(key.frame, key.sym);
        GL001(system);
        EXPECT_EQ(driver.frames(), c.lastFrame + (c.quits ? 0 : Wipe_Frames)) << c.name;
        EXPECT_EQ(Scene_idx, c.next) << c.name;
        EXPECT_EQ(Game_Quit, c.quits) << c.name;
        EXPECT_EQ(Scene_Done, true) << c.name;
    }
}
