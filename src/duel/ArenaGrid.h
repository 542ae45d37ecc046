// The arena's background: grey cells on dark lines, with a purple band of cells on every tenth column
// and row, starting at the left and top edges.
#pragma once

#include <SDL/SDL.h>

// Draws the whole background over `surface`, inside its clip rectangle. The background is drawn
// cell by cell once, into memory of the surface's own format, and copied row by row every frame
// after that, from the few different rows it has: the same bytes as the fills, at the cost of writing
// the screen once. It is drawn afresh when the display mode is set again or the surface's size or
// format is not the one it was drawn for.
void drawGrid(SDL_Surface* surface);

// How many times the background has been drawn cell by cell since start-up.
unsigned long gridDrawnAfresh();
