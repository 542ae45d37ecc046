#include "duel/ArenaGrid.h"

#include <cstring>
#include <vector>

#include "shell/Display.h"

namespace {

constexpr int Grid_Columns = 64;
constexpr int Grid_Rows = 48;
constexpr int Cell_Pitch = 10; // a 9-pixel cell and a 1-pixel gap of the background
constexpr int Cell_Size = 9;
constexpr int Band_Every = 10; // every tenth column and row is a purple band

struct _Grid_Colours {
    Uint32 lines, cells, bands;
};

_Grid_Colours gridColours(const SDL_PixelFormat* format) {
    return {SDL_MapRGB(format, 51, 51, 51), SDL_MapRGB(format, 85, 85, 85), SDL_MapRGB(format, 85, 0, 85)};
}

// The background cell by cell: dark grey lines, grey cells, purple bands.
void fillGrid(SDL_Surface* surface, const _Grid_Colours& colour) {
    SDL_FillRect(surface, nullptr, colour.lines);
    for (int c = 0; c < Grid_Columns; ++c) {
        const bool bandColumn = c % Band_Every == 0;
        for (int r = 0; r < Grid_Rows; ++r) {
            // The fill clips its rectangle in place; a cell lies wholly on the screen, so one
            // rectangle serves both fills.
            SDL_Rect cell = {Sint16(c * Cell_Pitch), Sint16(r * Cell_Pitch), Cell_Size, Cell_Size};
            SDL_FillRect(surface, &cell, colour.cells);
            if (bandColumn || r % Band_Every == 0) SDL_FillRect(surface, &cell, colour.bands);
        }
    }
}

// What the kept background was drawn for. The display mode's serial number makes every mode switch
// draw it afresh, even where the new screen looks like the old one.
struct _Grid_Key {
    unsigned long modeSerial;
    int w, h, bitsPerPixel;
    Uint32 rMask, gMask, bMask, aMask;
    _Grid_Colours colour;

    bool operator==(const _Grid_Key& other) const {
        return modeSerial == other.modeSerial && w == other.w && h == other.h && bitsPerPixel == other.bitsPerPixel &&
               rMask == other.rMask && gMask == other.gMask && bMask == other.bMask && aMask == other.aMask &&
               colour.lines == other.colour.lines && colour.cells == other.colour.cells &&
               colour.bands == other.colour.bands;
    }
};

_Grid_Key keyOf(const SDL_Surface* surface) {
    const SDL_PixelFormat* f = surface->format;
    return {displayModeSerial(), surface->w,  surface->h, f->BitsPerPixel, f->Rmask,
            f->Gmask,            f->Bmask,    f->Amask,   gridColours(f)};
}

// The background as it was last drawn cell by cell, rows packed one after another. Plain memory,
// so nothing of the library's outlives the library.
struct _Kept_Grid {
    bool drawn = false;
    _Grid_Key key{};
    int rowBytes = 0;
    std::vector<Uint8> pixels;
};

_Kept_Grid Kept_Grid;
unsigned long Grid_Drawn_Afresh = 0;

void drawAfresh(const SDL_Surface* surface, const _Grid_Key& key) {
    const SDL_PixelFormat* f = surface->format;
    Kept_Grid.rowBytes = surface->w * f->BytesPerPixel;
    Kept_Grid.pixels.assign(size_t(Kept_Grid.rowBytes) * size_t(surface->h), 0);
    SDL_Surface* canvas = SDL_CreateRGBSurfaceFrom(Kept_Grid.pixels.data(), surface->w, surface->h, f->BitsPerPixel,
                                                   Kept_Grid.rowBytes, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (!canvas) {
        Kept_Grid.drawn = false;
        return;
    }
    fillGrid(canvas, key.colour);
    SDL_FreeSurface(canvas); // frees the surface record only; the pixels are ours
    Kept_Grid.key = key;
    Kept_Grid.drawn = true;
    ++Grid_Drawn_Afresh;
}

} // namespace

void drawGrid(SDL_Surface* surface) {
    const _Grid_Key key = keyOf(surface);
    if (!Kept_Grid.drawn || !(Kept_Grid.key == key)) drawAfresh(surface, key);
    if (!Kept_Grid.drawn) {
        fillGrid(surface, key.colour); // no memory for the copy: draw it the slow way
        return;
    }
    // Only inside the clip rectangle, as the fills would.
    const SDL_Rect& clip = surface->clip_rect;
    const int bytes = surface->format->BytesPerPixel;
    if (SDL_LockSurface(surface) != 0) return;
    Uint8* screenRow = static_cast<Uint8*>(surface->pixels) + clip.y * surface->pitch + clip.x * bytes;
    const Uint8* keptRow = Kept_Grid.pixels.data() + size_t(clip.y) * size_t(Kept_Grid.rowBytes) + size_t(clip.x * bytes);
    for (int y = 0; y < clip.h; ++y) {
        std::memcpy(screenRow, keptRow, size_t(clip.w) * size_t(bytes));
        screenRow += surface->pitch;
        keptRow += Kept_Grid.rowBytes;
    }
    SDL_UnlockSurface(surface);
}

unsigned long gridDrawnAfresh() { return Grid_Drawn_Afresh; }
