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

// The background as it was last drawn cell by cell. It has only a few kinds of row (lines, cells,
// cells of a band), so each different row is kept once, packed one after another, with the kept row
// each screen row copies. Copying then reads a few kilobytes that stay in the processor's cache,
// not a whole screen's worth of memory that would push out what the flip needs. Plain memory, so
// nothing of the library's outlives the library.
struct _Kept_Grid {
    bool drawn = false;
    _Grid_Key key{};
    int rowBytes = 0;
    std::vector<Uint8> rows;   // the different rows
    std::vector<int> rowOfLine; // for each screen row, the kept row that it is
};

_Kept_Grid Kept_Grid;
unsigned long Grid_Drawn_Afresh = 0;

// Keeps each different row of `pixels` once, in the order they first come.
void keepDifferentRows(const std::vector<Uint8>& pixels, int rowBytes, int height) {
    Kept_Grid.rows.clear();
    Kept_Grid.rowOfLine.assign(size_t(height), 0);
    int kept = 0;
    for (int y = 0; y < height; ++y) {
        const Uint8* row = pixels.data() + size_t(y) * size_t(rowBytes);
        int same = 0;
        while (same < kept && std::memcmp(Kept_Grid.rows.data() + size_t(same) * size_t(rowBytes), row, size_t(rowBytes)) != 0)
            ++same;
        if (same == kept) {
            Kept_Grid.rows.insert(Kept_Grid.rows.end(), row, row + rowBytes);
            ++kept;
        }
        Kept_Grid.rowOfLine[size_t(y)] = same;
    }
}

void drawAfresh(const SDL_Surface* surface, const _Grid_Key& key) {
    const SDL_PixelFormat* f = surface->format;
    const int rowBytes = surface->w * f->BytesPerPixel;
    std::vector<Uint8> pixels(size_t(rowBytes) * size_t(surface->h), 0);
    SDL_Surface* canvas = SDL_CreateRGBSurfaceFrom(pixels.data(), surface->w, surface->h, f->BitsPerPixel, rowBytes,
                                                   f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (!canvas) {
        Kept_Grid.drawn = false;
        return;
    }
    fillGrid(canvas, key.colour);
    SDL_FreeSurface(canvas); // frees the surface record only; the pixels are ours
    keepDifferentRows(pixels, rowBytes, surface->h);
    Kept_Grid.rowBytes = rowBytes;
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
    for (int y = clip.y; y < clip.y + clip.h; ++y) {
        const Uint8* keptRow = Kept_Grid.rows.data() + size_t(Kept_Grid.rowOfLine[size_t(y)]) * size_t(Kept_Grid.rowBytes);
        std::memcpy(screenRow, keptRow + clip.x * bytes, size_t(clip.w) * size_t(bytes));
        screenRow += surface->pitch;
    }
    SDL_UnlockSurface(surface);
}

unsigned long gridDrawnAfresh() { return Grid_Drawn_Afresh; }
