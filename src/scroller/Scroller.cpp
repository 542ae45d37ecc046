#include "scroller/Scroller.h"

#include "shell/ImageLoader.h"

namespace {

// One axis of the rectangles, so that both axes run through the same steps.
struct _Axis {
    Sint16 SDL_Rect::*pos;
    Uint16 SDL_Rect::*size;
    Sint16 SDL_Rect::*across;   // the other axis's position
    int (*extent)(const SDL_Surface*);
};
constexpr _Axis Across_Width = {&SDL_Rect::x, &SDL_Rect::w, &SDL_Rect::y, imageWidth};
constexpr _Axis Across_Height = {&SDL_Rect::y, &SDL_Rect::h, &SDL_Rect::x, imageHeight};

// A window size of 0 is worked out from the backdrop and the room on the target; `sceneRule`
// compares the backdrop with the room left after the offset instead of the whole target.
int automaticSize(int asked, int backdrop, int target, int offset, bool sceneRule) {
    if (asked != 0) return asked;
    int size = 0;
    if (backdrop > (sceneRule ? target - offset : target)) size = target - offset;
    if (size == 0 && backdrop <= target) size = backdrop;
    return size;
}

void headCommon(_Scroller& s, SDL_Surface* backdrop, SDL_Surface* target, Sint16 x, Sint16 y,
                Sint16 w, Sint16 h, Sint16 dx, Sint16 dy, bool sceneRule) {
    s.callCount = 0;
    s.backdrop = backdrop;
    const Uint16 width = Uint16(automaticSize(w, imageWidth(backdrop), imageWidth(target), dx, sceneRule));
    const Uint16 height =
        Uint16(automaticSize(h, imageHeight(backdrop), imageHeight(target), dy, sceneRule));
    s.srcRect = SDL_Rect{x, y, width, height};
    s.wrapSrcRect = SDL_Rect{0, 0, width, height};
    s.dstRect.x = s.wrapDstRect.x = dx;
    s.dstRect.y = s.wrapDstRect.y = dy;
    s.view = SDL_Rect{x, y, width, height};
}

// The part of the window past the backdrop's far edge is drawn from its near edge, just beyond the
// main piece; a window that has gone past the whole backdrop comes back by one backdrop length.
void wrapStep(_Scroller& s, const _Axis& a, SDL_Surface* target) {
    const int extent = a.extent(s.backdrop);
    const int pos = s.srcRect.*a.pos;
    if (pos + s.srcRect.*a.size <= extent) return;
    s.wrapDstRect.*a.pos = Sint16(s.dstRect.*a.pos + extent - pos);
    s.wrapSrcRect.*a.size = Uint16(pos + s.srcRect.*a.size - extent);
    s.wrapSrcRect.*a.across = s.srcRect.*a.across;
    if (pos > extent) s.srcRect.*a.pos = Sint16(pos - extent);
    if (s.backdrop) SDL_BlitSurface(s.backdrop, &s.wrapSrcRect, target, &s.wrapDstRect);
}

// The library writes the clipped rectangle back into the destination it is handed; drawing from a
// copy keeps the window where it was set for the next frame.
void mainBlit(_Scroller& s, SDL_Surface* target) {
    SDL_Rect at = s.dstRect;
    if (s.backdrop) SDL_BlitSurface(s.backdrop, &s.srcRect, target, &at);
}

void driftStep(_Scroller& s, const _Axis& a, Sint16 step) {
    int pos = s.srcRect.*a.pos + step;
    if (pos < 0) pos += a.extent(s.backdrop);
    s.srcRect.*a.pos = Sint16(pos);
}

// The window follows the view only while the view stays inside the scene; the view itself is then
// held at the scene's edges.
void viewStep(_Scroller& s, const _Axis& a, Sint16 move, Sint16 sceneSize, Sint16 repeatMode) {
    const bool repeats = s.wrapMode == repeatMode;
    const int windowSize = s.srcRect.*a.size;
    s.view.*a.pos = Sint16(s.view.*a.pos + move);
    const int viewPos = s.view.*a.pos;
    if (viewPos >= 0 && viewPos <= sceneSize - windowSize) {
        int pos = s.srcRect.*a.pos + move;
        if (pos < 0) pos = repeats ? pos + a.extent(s.backdrop) : 0;
        if (!repeats && pos > sceneSize - windowSize) pos = sceneSize - windowSize;
        s.srcRect.*a.pos = Sint16(pos);
    }
    if (s.view.*a.pos < 0) s.view.*a.pos = 0;
    if (s.view.*a.pos + windowSize > sceneSize) s.view.*a.pos = Sint16(sceneSize - windowSize);
}

} // namespace

void _Scroller::BG_Head(SDL_Surface* image, SDL_Surface* target, Sint16 x, Sint16 y, Sint16 w,
                        Sint16 h, Sint16 dx, Sint16 dy) {
    headCommon(*this, image, target, x, y, w, h, dx, dy, false);
}

void _Scroller::Scene_Head(SDL_Surface* image, SDL_Surface* target, Sint16 x, Sint16 y, Sint16 w,
                           Sint16 h, Sint16 dx, Sint16 dy, Sint16 sceneWidth, Sint16 sceneHeight,
                           Sint16 wrap) {
    headCommon(*this, image, target, x, y, w, h, dx, dy, true);
    sceneW = sceneWidth;
    sceneH = sceneHeight;
    wrapMode = wrap;
    // Along an axis on which the backdrop does not repeat, the scene ends where the backdrop ends.
    if ((wrapMode == 0 || wrapMode == 1) && sceneH > imageHeight(backdrop)) sceneH = Sint16(imageHeight(backdrop));
    if ((wrapMode == 0 || wrapMode == 2) && sceneW > imageWidth(backdrop)) sceneW = Sint16(imageWidth(backdrop));
}

void _Scroller::BG_Scroll(Uint16 period, Sint16 stepX, Sint16 stepY, SDL_Surface* target) {
    if (period == 0) period = 1; // 0 would divide by zero; it moves on every call like 1
    ++callCount;
    if (callCount % period == 0) {
        driftStep(*this, Across_Width, stepX);
        driftStep(*this, Across_Height, stepY);
    }
    wrapStep(*this, Across_Width, target);
    wrapStep(*this, Across_Height, target);
    mainBlit(*this, target);
}

void _Scroller::Scene_Scroll(Sint16 moveX, Sint16 moveY, SDL_Surface* target) {
    ++callCount;
    viewStep(*this, Across_Width, moveX, sceneW, 1);
    viewStep(*this, Across_Height, moveY, sceneH, 2);
    if (wrapMode == 1) wrapStep(*this, Across_Width, target);
    if (wrapMode == 2) wrapStep(*this, Across_Height, target);
    mainBlit(*this, target);
}
