// The arena's background: grey cells on dark lines, with a purple band of cells on every tenth column
// and row, starting at the left and top edges.
#pragma once

#include <SDL/SDL.h>
#include <vector>

// The background drawn once, cell by cell, in the pixel format of the screen it is made for. It has
// only a few kinds of row (lines, cells, cells of a band), so each different row is kept once,
// packed one after another, with the kept row each screen row copies: copying then reads a few
// kilobytes that stay in the processor's cache, not a whole screen's worth of memory that would push
// out what the flip needs. Plain memory, so nothing of the library's outlives the library. Empty
// when there was no memory to draw it in.
struct _Arena_Grid {
    int w = 0, h = 0, bytesPerPixel = 0; // the screen it was made for
    int rowBytes = 0;
    std::vector<Uint8> rows;     // the different rows
    std::vector<int> rowOfLine;  // for each screen row, the kept row that it is
};

// The background for `screen`, made when the arena starts: the screen keeps its size and format
// while the arena runs.
_Arena_Grid makeGrid(const SDL_Surface* screen);

// Draws the whole background over `surface`, inside its clip rectangle: the kept rows copied, the
// same bytes as the fills. Where they cannot be copied (an empty grid, a surface of another size or
// depth than the grid's, a surface that will not lock), the background is filled cell by cell
// instead, so a frame never goes without it.
void drawGrid(const _Arena_Grid& grid, SDL_Surface* surface);
