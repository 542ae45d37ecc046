// A backdrop larger than the screen, scrolled behind a scene: either drifting by itself and wrapping
// round on both axes, or as a view that the scene moves over a wider (possibly repeating) strip.
#pragma once

#include <SDL/SDL.h>

// Set up once with BG_Head or Scene_Head, then call the matching scroll once a frame. The backdrop
// belongs to the caller and must outlive the scroller's use; a missing backdrop draws nothing.
// Positions and sizes are pixels, kept as 16-bit values like the library's rectangles.
struct _Scroller {
    SDL_Rect view;          // scene scrolling: the view's place in the scene and the window size
    Sint16 sceneW;
    Sint16 sceneH;
    Sint16 wrapMode;        // scene scrolling: 0 none, 1 repeats across the width, 2 across the height
    SDL_Surface* backdrop;  // not owned
    SDL_Rect srcRect;       // the window in the backdrop
    SDL_Rect wrapSrcRect;   // the piece past the backdrop's edge, taken from its other side
    SDL_Rect dstRect;       // where the window is drawn; only x and y are read
    SDL_Rect wrapDstRect;   // where the wrapped piece is drawn; only x and y are read
    Uint32 callCount;       // scroll calls since the last set-up

    // The window (x, y, w, h) of `backdrop`, drawn at (dx, dy). A width or height of 0 is worked out
    // from the backdrop and `target`, which is used for its size only.
    void BG_Head(SDL_Surface* backdrop, SDL_Surface* target, Sint16 x, Sint16 y, Sint16 w, Sint16 h,
                 Sint16 dx, Sint16 dy);
    void Scene_Head(SDL_Surface* backdrop, SDL_Surface* target, Sint16 x, Sint16 y, Sint16 w,
                    Sint16 h, Sint16 dx, Sint16 dy, Sint16 sceneWidth, Sint16 sceneHeight,
                    Sint16 wrap);

    // Every `period`-th call (a period of 0 counts as 1) moves the window by (stepX, stepY),
    // wrapping round the backdrop; every call draws onto `target`.
    void BG_Scroll(Uint16 period, Sint16 stepX, Sint16 stepY, SDL_Surface* target);
    // Moves the view by (moveX, moveY), stopping at the scene's edges, and draws onto `target`.
    void Scene_Scroll(Sint16 moveX, Sint16 moveY, SDL_Surface* target);
};
