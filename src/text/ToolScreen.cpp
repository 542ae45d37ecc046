/*
 * Opens and paints the framed box of the tool screens and prints their key line. The box's two
 * rectangles and its step carry all the state from one frame to the next.
 */
#include "text/ToolScreen.h"

namespace {

constexpr Uint32 Frame_Pixel = 0xFFFFFF;
constexpr Uint32 Panel_Pixel = 0x6666EE; // red 102, green 102, blue 238 on the 32-bit screen

SDL_Rect rectAt(int x, int y, int width, int height) {
    return SDL_Rect{Sint16(x), Sint16(y), Uint16(width), Uint16(height)};
}

void growAboutCentre(SDL_Rect& rect, int growth) {
    rect.w = Uint16(rect.w + growth);
    rect.h = Uint16(rect.h + growth);
    // Uses the size just enlarged above, so the centre stays at 320, 240.
    rect.x = Sint16(320 - rect.w / 2);
    rect.y = Sint16(240 - rect.h / 2);
}

// SDL_FillRect clips the rectangle it is given in place, so it gets a copy.
void fill(SDL_Surface* screen, SDL_Rect rect, Uint32 pixel) { SDL_FillRect(screen, &rect, pixel); }

} // namespace

_Growing_Box startGrowingBox() {
    _Growing_Box box;
    box.outer = rectAt(315, 235, 10, 10);
    box.inner = rectAt(320, 240, 0, 0);
    box.step = 0;
    return box;
}

void growBox(_Growing_Box& box) {
    // The height runs 10, 30, 52, 76, 102, 130 and then rises by 30, so the sixteenth call lands
    // exactly on 460 and later calls change nothing.
    if (box.outer.h >= Tool_Box_Size) return;
    const int growth = box.step + 20;
    growAboutCentre(box.outer, growth);
    // Equal growth keeps the inner box ten pixels smaller.
    growAboutCentre(box.inner, growth);
    if (box.step <= 9) box.step += 2;
}

void fillBox(SDL_Surface* screen, const _Growing_Box& box) {
    fill(screen, box.outer, Frame_Pixel);
    fill(screen, box.inner, Panel_Pixel);
}

void drawKeyLine(SDL_Surface* screen, SDLFont* font, const _Key_State& key) {
    drawString(screen, font, 200, 0, "u:%1d d:%1d l:%1d r:%1d a:%1d b:%1d c:%1d d:%1d S:%1d R:%1d ",
               key.up, key.down, key.left, key.right, key.btnA, key.btnB, key.btnC, key.btnD,
               key.select, key.start);
}
