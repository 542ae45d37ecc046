// The arena's background, made once and copied: every byte as the cell-by-cell drawing gives it, on
// surfaces of any size and format, inside the clip rectangle only, and filled cell by cell on a
// surface it was not made for.
#include <gtest/gtest.h>
#include <string>

#include "duel/ArenaGrid.h"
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
    bool otherSizeOrDepth; // than the game's screen
};

Uint32 orangeOf(SDL_Surface* s) { return SDL_MapRGB(s->format, 255, 128, 0); }

SDL_Surface* surfaceOf(const _Surface_Kind& kind) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, kind.w, kind.h, kind.bitsPerPixel, kind.r, kind.g, kind.b, 0);
}

SDL_Rect wholeOf(const SDL_Surface* surface) { return {0, 0, Uint16(surface->w), Uint16(surface->h)}; }

} // namespace

// Each surface gets the background from a grid made for it, frame after frame. A grid made for the
// game's screen is never copied onto a surface of another size or depth, whose rows it would
// overrun: such a surface is filled cell by cell.
TEST(ArenaGrid, EverySurfaceGetsTheCellByCellBackgroundByteForByte) {
    testSystem();
    const _Surface_Kind kinds[] = {
        {"the game's screen format", 640, 480, 32, 0xFF0000, 0xFF00, 0xFF, false},
        {"blue and red swapped", 640, 480, 32, 0xFF, 0xFF00, 0xFF0000, false},
        {"16-bit", 640, 480, 16, 0xF800, 0x7E0, 0x1F, true},
        {"24-bit, larger than the grid", 707, 501, 24, 0xFF0000, 0xFF00, 0xFF, true},
        {"larger than the grid", 707, 501, 32, 0xFF0000, 0xFF00, 0xFF, true},
        {"smaller than the grid", 123, 77, 32, 0xFF0000, 0xFF00, 0xFF, true},
    };
    SDL_Surface* screen = surfaceOf(kinds[0]);
    ASSERT_NE(screen, nullptr);
    const _Arena_Grid madeForTheScreen = makeGrid(screen);
    SDL_FreeSurface(screen);
    for (const _Surface_Kind& kind : kinds) {
        SDL_Surface* surface = surfaceOf(kind);
        ASSERT_NE(surface, nullptr);
        const _Arena_Grid own = makeGrid(surface);
        EXPECT_FALSE(own.rows.empty()) << kind.name;
        const struct {
            const _Arena_Grid& grid;
            const char* what;
        } frames[] = {{own, "its own grid"}, {own, "its own grid again"}, {madeForTheScreen, "the screen's grid"}};
        for (const auto& frame : frames) {
            if (&frame.grid == &madeForTheScreen && !kind.otherSizeOrDepth) continue;
            SDL_FillRect(surface, nullptr, orangeOf(surface));
            drawGrid(frame.grid, surface);
            EXPECT_EQ(misdrawn(surface, wholeOf(surface), 0), "") << kind.name << ", " << frame.what;
        }
        SDL_FreeSurface(surface);
    }
}

// An empty grid (no memory to make it in) leaves every frame to the fills.
TEST(ArenaGrid, AnEmptyGridStillGivesTheBackground) {
    _System& system = testSystem();
    SDL_FillRect(system.screen, nullptr, orangeOf(system.screen));
    drawGrid(_Arena_Grid{}, system.screen);
    EXPECT_EQ(misdrawn(system.screen, wholeOf(system.screen), 0), "");
}

TEST(ArenaGrid, DrawsOnlyInsideTheClipRectangle) {
    testSystem();
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_NE(surface, nullptr);
    const _Arena_Grid grid = makeGrid(surface);
    const SDL_Rect clip = {95, 33, 301, 207};
    for (int frame = 1; frame <= 2; ++frame) {
        SDL_SetClipRect(surface, nullptr);
        SDL_FillRect(surface, nullptr, orangeOf(surface));
        SDL_SetClipRect(surface, &clip);
        drawGrid(grid, surface);
        EXPECT_EQ(misdrawn(surface, clip, orangeOf(surface)), "") << "frame " << frame;
    }
    SDL_FreeSurface(surface);
}

#ifdef BRAKMOR_WRAPPED_SDL_LOCK
// The library's lock, replaced through the linker (--wrap) so that it fails on demand.
namespace {
bool locksFail = false;
} // namespace

extern "C" int __real_SDL_LockSurface(SDL_Surface* surface);

extern "C" int __wrap_SDL_LockSurface(SDL_Surface* surface) {
    if (!locksFail) return __real_SDL_LockSurface(surface);
    SDL_SetError("the surface was lost");
    return -1;
}

// A screen that will not lock (a video surface lost to another program, say) still gets its
// background: the fills, which need no lock of ours.
TEST(ArenaGrid, AScreenThatWillNotLockGetsTheBackgroundFilled) {
    _System& system = testSystem();
    const _Arena_Grid grid = makeGrid(system.screen);
    ASSERT_FALSE(grid.rows.empty());
    SDL_FillRect(system.screen, nullptr, orangeOf(system.screen));
    locksFail = true;
    drawGrid(grid, system.screen);
    locksFail = false;
    EXPECT_EQ(misdrawn(system.screen, wholeOf(system.screen), 0), "");
}
#endif
