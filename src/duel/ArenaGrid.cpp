#include "duel/ArenaGrid.h"

#include <cstring>

namespace {

constexpr int Grid_Columns = 64;
constexpr int Grid_Rows = 48;
constexpr int Cell_Pitch = 10; // a 9-pixel cell and a 1-pixel gap of the background
constexpr int Cell_Size = 9;
constexpr int Band_Every = 10; // every tenth column and row is a purple band

// The background cell by cell: dark grey lines, grey cells, purple bands.
void fillGrid(SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    const Uint32 cells = SDL_MapRGB(format, 85, 85, 85), bands = SDL_MapRGB(format, 85, 0, 85);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(format, 51, 51, 51));
    for (int c = 0; c < Grid_Columns; ++c) {
        const bool bandColumn = c % Band_Every == 0;
        for (int r = 0; r < Grid_Rows; ++r) {
            // The fill clips its rectangle in place; a cell lies wholly on the screen, so one
            // rectangle serves both fills.
            SDL_Rect cell = {Sint16(c * Cell_Pitch), Sint16(r * Cell_Pitch), Cell_Size, Cell_Size};
            SDL_FillRect(surface, &cell, cells);
            if (bandColumn || r % Band_Every == 0) SDL_FillRect(surface, &cell, bands);
        }
    }
}

// Keeps each different row of `pixels` once, in the order they first come.
void keepDifferentRows(_Arena_Grid& grid, const std::vector<Uint8>& pixels) {
    const size_t rowBytes = size_t(grid.rowBytes);
    grid.rowOfLine.assign(size_t(grid.h), 0);
    int kept = 0;
    for (int y = 0; y < grid.h; ++y) {
        const Uint8* row = pixels.data() + size_t(y) * rowBytes;
        int same = 0;
        while (same < kept && std::memcmp(grid.rows.data() + size_t(same) * rowBytes, row, rowBytes) != 0) ++same;
        if (same == kept) {
            grid.rows.insert(grid.rows.end(), row, row + rowBytes);
            ++kept;
        }
        grid.rowOfLine[size_t(y)] = same;
    }
}

bool madeFor(const _Arena_Grid& grid, const SDL_Surface* surface) {
    return !grid.rows.empty() && grid.w == surface->w && grid.h == surface->h &&
           grid.bytesPerPixel == surface->format->BytesPerPixel;
}

} // namespace

_Arena_Grid makeGrid(const SDL_Surface* screen) {
    const SDL_PixelFormat* f = screen->format;
    const int rowBytes = screen->w * f->BytesPerPixel;
    std::vector<Uint8> pixels(size_t(rowBytes) * size_t(screen->h), 0);
    SDL_Surface* canvas = SDL_CreateRGBSurfaceFrom(pixels.data(), screen->w, screen->h, f->BitsPerPixel, rowBytes,
                                                   f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (!canvas) return {}; // no memory for it: every frame fills the cells
    fillGrid(canvas);
    SDL_FreeSurface(canvas); // frees the surface record only; the pixels are ours
    _Arena_Grid grid;
    grid.w = screen->w;
    grid.h = screen->h;
    grid.bytesPerPixel = f->BytesPerPixel;
    grid.rowBytes = rowBytes;
    keepDifferentRows(grid, pixels);
    return grid;
}

void drawGrid(const _Arena_Grid& grid, SDL_Surface* surface) {
    if (!madeFor(grid, surface) || SDL_LockSurface(surface) != 0) {
        fillGrid(surface);
        return;
    }
    // Only inside the clip rectangle, as the fills would.
    const SDL_Rect& clip = surface->clip_rect;
    const int bytes = grid.bytesPerPixel;
    Uint8* screenRow = static_cast<Uint8*>(surface->pixels) + clip.y * surface->pitch + clip.x * bytes;
    for (int y = clip.y; y < clip.y + clip.h; ++y) {
        const Uint8* keptRow = grid.rows.data() + size_t(grid.rowOfLine[size_t(y)]) * size_t(grid.rowBytes);
        std::memcpy(screenRow, keptRow + clip.x * bytes, size_t(clip.w) * size_t(bytes));
        screenRow += surface->pitch;
    }
    SDL_UnlockSurface(surface);
}
