/*
 * Runs the wipe under a Frame_Driver, whose observer measures the black part after each frame, and
 * expects 32 steps of 20 pixels, or 640 in all, on plain surfaces and on the display.
 */
#include <gtest/gtest.h>

#include "shell/Display.h"
#include "support/FrameDriver.h"
#include "support/Pixels.h"
#include "support/TestSystem.h"

namespace {

// Reads the middle row only. The width test comes first, so a fully black surface gives its width
// without a read past the edge.
int blackColumns(SDL_Surface* surface) {
    int columns = 0;
    while (columns < surface->w && pixelAt(surface, columns, surface->h / 2) == _Rgb{0, 0, 0}) ++columns;
    return columns;
}

} // namespace

TEST(EatLeft, WipesToBlackFromTheLeftInTwentyPixelSteps) {
    testSystem();
    for (int width : {640, 630}) {
        SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, 48, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 200, 100, 50));
        Frame_Driver driver;
        std::vector<int> wiped;
        driver.onFrame([&](int) { wiped.push_back(blackColumns(surface)); });
        EatLeft(surface);
        // Guards the indexing below: the observer adds one entry a frame.
        ASSERT_EQ(driver.frames(), 32) << "width " << width;
        EXPECT_EQ(wiped[0], 20);
        EXPECT_EQ(wiped[15], 320);
        // At width 630, 31 steps reach 620 and the last has 10 columns left.
        EXPECT_EQ(wiped.back(), width) << "the last fill is clipped to the surface";
        for (int y : {0, 47}) EXPECT_EQ(pixelAt(surface, width - 1, y), (_Rgb{0, 0, 0}));
        SDL_FreeSurface(surface);
    }
}

TEST(EatLeft, WipesTheDisplayAndPollsNoEvents) {
    _System& system = testSystem();
    SDL_FillRect(system.screen, nullptr, SDL_MapRGB(system.screen->format, 255, 255, 255));
    Frame_Driver driver;
    // No frame has passed yet, so the key enters SDL's queue at once.
    driver.press(0, SDLK_ESCAPE);
    EatLeft(system.screen);
    EXPECT_EQ(driver.frames(), 32);
    EXPECT_EQ(pixelAt(system.screen, 639, 479), (_Rgb{0, 0, 0}));
    SDL_Event pending;
    EXPECT_EQ(SDL_PollEvent(&pending), 1) << "the wipe leaves queued events for the next scene";
}
