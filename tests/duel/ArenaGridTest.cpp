// The arena's background, kept and copied: every byte as the cell-by-cell drawing gives it, on
// surfaces of any size and format, inside the clip rectangle only, and drawn afresh after a mode
// switch.
#include <gtest/gtest.h>
#include <string>

#include "duel/ArenaGrid.h"
#include "shell/Display.h"
#include "support/Pixels.h"
#include "support/TestSystem.h"

namespace {

Uint32 storedValue(SDL_Surface* surface, int x, int y) {
    const int bytes = surface->format->BytesPerPixel;
    return storedPixel(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytes, bytes);
}

// The background by its description: 9x9 cells 10 pixels apart over 64 columns and 48 rows, on
// dark grey lines; a purple band on every tenth column and row from the left and top edges.
Uint32 expectedValue(SDL_PixelFormat* format, int x, int y) {
    const bool inCell = x < 640 && y < 480 && x % 10 != 9 && y % 10 != 9;
    if (!inCell) return SDL_MapRGB(format, 51, 51, 51);
    if ((x / 10) % 10 == 0 || (y / 10) % 10 == 0) return SDL_MapRGB(format, 85, 0, 85);
    return SDL_MapRGB(format, 85, 85, 85);
}

// Pixels of `surface` that differ from the description inside `inside`, or from `untouched` outside
// it, with the first few named.
std::string misdrawn(SDL_Surface* surface, const SDL_Rect& inside, Uint32 untouched) {
    SDL_LockSurface(surface);
    int wrong = 0;
    std::string first;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            const bool drawn = x >= inside.x && x < inside.x + inside.w && y >= inside.y && y < inside.y + inside.h;
            const Uint32 expected = drawn ? expectedValue(surface->format, x, y) : untouched;
            if (storedValue(surface, x, y) == expected) continue;
            if (++wrong <= 3) first += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    SDL_UnlockSurface(surface);
    return wrong == 0 ? "" : std::to_string(wrong) + " pixels wrong, first at" + first;
}

struct _Surface_Kind {
    const char* name;
    int w, h, bitsPerPixel;
    Uint32 r, g, b;
};

Uint32 orangeOf(SDL_Surface* s) { return SDL_MapRGB(s->format, 255, 128, 0); }

} // namespace

// One after another, so each one finds the background kept for the one before: a copy kept for
// another size or format must never be used.
TEST(ArenaGrid, EverySurfaceGetsTheCellByCellBackgroundByteForByte) {
    testSystem();
    const _Surface_Kind kinds[] = {
        {"the game's screen format", 640, 480, 32, 0xFF0000, 0xFF00, 0xFF},
        {"blue and red swapped", 640, 480, 32, 0xFF, 0xFF00, 0xFF0000},
        {"16-bit", 640, 480, 16, 0xF800, 0x7E0, 0x1F},
        {"24-bit, larger than the grid", 707, 501, 24, 0xFF0000, 0xFF00, 0xFF},
        {"smaller than the grid", 123, 77, 32, 0xFF0000, 0xFF00, 0xFF},
        {"the game's screen format again", 640, 480, 32, 0xFF0000, 0xFF00, 0xFF},
    };
    for (const _Surface_Kind& kind : kinds) {
        SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, kind.w, kind.h, kind.bitsPerPixel, kind.r, kind.g, kind.b, 0);
        ASSERT_NE(surface, nullptr);
        for (int frame = 1; frame <= 2; ++frame) {
            SDL_FillRect(surface, nullptr, orangeOf(surface));
            drawGrid(surface);
            const SDL_Rect whole = {0, 0, Uint16(kind.w), Uint16(kind.h)};
            EXPECT_EQ(misdrawn(surface, whole, 0), "") << kind.name << ", frame " << frame;
        }
        SDL_FreeSurface(surface);
    }
}

TEST(ArenaGrid, DrawsOnlyInsideTheClipRectangle) {
    testSystem();
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_NE(surface, nullptr);
    const SDL_Rect clip = {95, 33, 301, 207};
    for (int frame = 1; frame <= 2; ++frame) {
        SDL_SetClipRect(surface, nullptr);
        SDL_FillRect(surface, nullptr, orangeOf(surface));
        SDL_SetClipRect(surface, &clip);
        drawGrid(surface);
        EXPECT_EQ(misdrawn(surface, clip, orangeOf(surface)), "") << "frame " << frame;
    }
    SDL_FreeSurface(surface);
}

// The full-screen switch gives a new screen; the background is drawn afresh for it, and again on the
// way back, and kept from frame to frame in between.
TEST(ArenaGrid, IsDrawnAfreshAfterEveryModeSwitchAndKeptOtherwise) {
    _System& system = testSystem();
    drawGrid(system.screen);
    const unsigned long drawnBefore = gridDrawnAfresh();
    drawGrid(system.screen);
    drawGrid(system.screen);
    EXPECT_EQ(gridDrawnAfresh(), drawnBefore) << "frames on the same screen copy the kept background";

    const unsigned long serialBefore = displayModeSerial();
    setGameFullScreen(system);
    EXPECT_EQ(displayModeSerial(), serialBefore + 1);
    SDL_FillRect(system.screen, nullptr, orangeOf(system.screen));
    drawGrid(system.screen);
    EXPECT_EQ(gridDrawnAfresh(), drawnBefore + 1) << "full screen";
    const SDL_Rect whole = {0, 0, Uint16(system.screen->w), Uint16(system.screen->h)};
    EXPECT_EQ(misdrawn(system.screen, whole, 0), "") << "full screen";

    setGameWindow(system);
    SDL_FillRect(system.screen, nullptr, orangeOf(system.screen));
    drawGrid(system.screen);
    drawGrid(system.screen);
    EXPECT_EQ(gridDrawnAfresh(), drawnBefore + 2) << "back in the window";
    EXPECT_EQ(misdrawn(system.screen, whole, 0), "") << "back in the window";
}
