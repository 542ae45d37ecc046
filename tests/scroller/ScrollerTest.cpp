/*
 * Checks how _Scroller moves and draws its window over a backdrop by reading back which backdrop
 * pixel landed on a chosen target pixel. codedBackdrop writes each pixel's own position into its
 * colour and sourceAt turns the colour back into a position, so expected samples follow from
 * arithmetic alone. A scroller is set up with BG_Head or Scene_Head before the matching BG_Scroll
 * or Scene_Scroll calls, and its rectangles, counter or drawn pixels are then compared with the
 * expected values. The table-driven drawing tests wipe the target before every draw, so a sample
 * shows the last call's work and nothing older.
 */
#include <gtest/gtest.h>
#include <vector>

#include "scroller/Scroller.h"
#include "support/Pixels.h"
#include "support/TestSystem.h"

namespace {

// Backdrops whose every pixel tells where it came from: red and the low half of green carry the
// column, blue and the high half of green the row. The target is cleared to white, which no
// backdrop pixel can be.
SDL_Surface* codedBackdrop(int width, int height) {
    // The masks give each channel a full eight bits, so the coded position survives without
    // rounding. Column 799 is 0x31F: red 0x1F, low half of green 3. Row 479 is 0x1DF: blue 0xDF,
    // high half of green 1. Sizes below 4096 each way keep the two halves of green apart and white
    // unused.
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_LockSurface(s);
    for (int y = 0; y < height; ++y) {
        // The pitch counts bytes and may be more than width * 4, so the row's start is found
        // through a byte pointer before the cast to pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < width; ++x)
            row[x] = SDL_MapRGB(s->format, Uint8(x & 0xFF), Uint8((x >> 8) | ((y >> 8) << 4)), Uint8(y & 0xFF));
    }
    SDL_UnlockSurface(s);
    // The caller owns the surface and frees it.
    return s;
}

void clearToWhite(SDL_Surface* target) { SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 255, 255, 255)); }

// Same pixel format as codedBackdrop, so a blit between the two leaves the coded colours
// unchanged. The caller frees the result.
SDL_Surface* whiteTarget(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    clearToWhite(s);
    return s;
}

struct Source {
    int column, row;   // -1, -1: nothing of the backdrop was drawn there
    bool operator==(const Source& o) const { return column == o.column && row == o.row; }
};
// Lets a failed EXPECT_EQ print the two positions instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Source& s) { return out << "(" << s.column << ", " << s.row << ")"; }

constexpr Source Nothing{-1, -1};

Source sourceAt(SDL_Surface* target, int x, int y) {
    const _Rgb c = pixelAt(target, x, y);
    // White has to be ruled out before decoding, or an untouched pixel would read as column 4095,
    // row 4095.
    if (c == (_Rgb{255, 255, 255})) return Nothing;
    // Joins the halves again: red 0x1F with green 0x13 gives 0x1F + 3 * 256 = column 799, and blue
    // 0xDF with the same green gives 0xDF + 1 * 256 = row 479.
    return {c.r | (c.g & 0x0F) << 8, c.b | (c.g >> 4) << 8};
}

// Target pixel -> backdrop pixel seen there.
struct Sample {
    int x, y;
    Source from;
};

// Uses EXPECT, so one wrong sample does not hide the others of the same case.
void expectSamples(SDL_Surface* target, const std::vector<Sample>& samples, const char* name) {
    for (const Sample& s : samples)
        EXPECT_EQ(sourceAt(target, s.x, s.y), s.from) << name << " at (" << s.x << ", " << s.y << ")";
}

struct Window {
    int x, y, w, h;
};

void expectWindow(const SDL_Rect& r, const Window& w, const char* name, const char* which) {
    EXPECT_EQ(r.x, w.x) << name << ": " << which << " x";
    EXPECT_EQ(r.y, w.y) << name << ": " << which << " y";
    EXPECT_EQ(r.w, w.w) << name << ": " << which << " w";
    EXPECT_EQ(r.h, w.h) << name << ": " << which << " h";
}

} // namespace

TEST(Scroller, BackgroundDriftsAndWrapsRoundTheBackdrop) {
    testSystem();
    struct Case {
        const char* name;
        int backdropW, backdropH;
        Sint16 x, y, w, h, dx, dy;
        Uint16 period;
        Sint16 stepX, stepY;
        int calls;
        Window window;               // srcRect after the last call
        std::vector<Sample> samples; // on a 640 x 480 target, after the last call
    };
    // The window's position is the step times the calls that moved it: 33 steps of 5 give 165,
    // leaving 800 - 165 = 635 columns for the main piece, so target column 635 shows backdrop
    // column 0. A position equal to the width is kept: 160 steps give 800, and only the next one
    // comes back to 5. A width or height of 0 asks BG_Head to work out the window.
    const Case cases[] = {
        {"33 steps of 5: main piece then 5 wrapped columns", 800, 480, 0, 0, 0, 0, 0, 0, 1, 5, 0, 33,
         {165, 0, 640, 480}, {{0, 0, {165, 0}}, {634, 479, {799, 479}}, {635, 0, {0, 0}}, {639, 10, {4, 10}}}},
        {"exactly at the width the wrapped piece is the whole window", 800, 480, 0, 0, 0, 0, 0, 0, 1, 5, 0, 160,
         {800, 0, 640, 480}, {{0, 0, {0, 0}}, {639, 0, {639, 0}}}},
        {"past the width it comes back", 800, 480, 0, 0, 0, 0, 0, 0, 1, 5, 0, 161,
         {5, 0, 640, 480}, {{0, 0, {5, 0}}, {639, 0, {644, 0}}}},
        {"a step left from 0 starts at the far side", 800, 480, 0, 0, 0, 0, 0, 0, 1, -5, 0, 1,
         {795, 0, 640, 480}, {{0, 0, {795, 0}}, {4, 0, {799, 0}}, {5, 0, {0, 0}}, {639, 0, {634, 0}}}},
        {"period 3 moves on the third call", 800, 480, 0, 0, 0, 0, 0, 0, 3, 5, 0, 2,
         {0, 0, 640, 480}, {{0, 0, {0, 0}}}},
        {"period 3, third call", 800, 480, 0, 0, 0, 0, 0, 0, 3, 5, 0, 3, {5, 0, 640, 480}, {{0, 0, {5, 0}}}},
        {"period 0 counts as 1", 800, 480, 0, 0, 0, 0, 0, 0, 0, 5, 0, 2, {10, 0, 640, 480}, {{0, 0, {10, 0}}}},
        {"vertical drift wraps rows", 640, 600, 0, 0, 0, 0, 0, 0, 1, 0, 7, 20,
         {0, 140, 640, 480}, {{0, 0, {0, 140}}, {0, 459, {0, 599}}, {0, 460, {0, 0}}, {300, 479, {300, 19}}}},
        {"a step up from 0 starts at the bottom", 640, 600, 0, 0, 0, 0, 0, 0, 1, 0, -10, 1,
         {0, 590, 640, 480}, {{0, 0, {0, 590}}, {0, 9, {0, 599}}, {0, 10, {0, 0}}}},
        {"a small backdrop gets its own size as window", 300, 200, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1,
         {0, 0, 300, 200}, {{299, 199, {299, 199}}, {300, 0, Nothing}, {0, 200, Nothing}}},
        {"the window is drawn at its offset and fills the rest", 800, 480, 0, 0, 0, 0, 40, 20, 1, 0, 0, 1,
         {0, 0, 600, 480}, {{40, 20, {0, 0}}, {39, 20, Nothing}, {40, 19, Nothing}, {639, 479, {599, 459}}}},
        {"a window given in full is kept", 800, 480, 100, 50, 200, 100, 10, 10, 1, 0, 0, 1,
         {100, 50, 200, 100}, {{10, 10, {100, 50}}, {209, 109, {299, 149}}, {210, 10, Nothing}}},
    };
    for (const Case& c : cases) {
        SDL_Surface* backdrop = codedBackdrop(c.backdropW, c.backdropH);
        SDL_Surface* target = whiteTarget(640, 480);
        // Starts from zeroed fields, so no state carries over from the case before.
        _Scroller scroller = {};
        scroller.BG_Head(backdrop, target, c.x, c.y, c.w, c.h, c.dx, c.dy);
        for (int call = 0; call < c.calls; ++call) {
            clearToWhite(target);
            scroller.BG_Scroll(c.period, c.stepX, c.stepY, target);
        }
        // Calls are counted even when the window does not move, as with period 3 after two calls.
        EXPECT_EQ(scroller.callCount, Uint32(c.calls)) << c.name;
        expectWindow(scroller.srcRect, c.window, c.name, "window");
        expectSamples(target, c.samples, c.name);
        SDL_FreeSurface(target);
        SDL_FreeSurface(backdrop);
    }
}

TEST(Scroller, SetUpWorksOutTheWindowAndTheScene) {
    testSystem();
    // One target serves all the cases, since setting up is not followed by any drawing here.
    SDL_Surface* target = whiteTarget(640, 480);
    struct Case {
        const char* name;
        bool scene;
        int backdropW, backdropH;
        Sint16 w, h, dx, dy, sceneW, sceneH, wrapMode;
        Window window;
        int expectSceneW, expectSceneH;
    };
    // A background is measured against the whole target, a scene against the room after the
    // offset. With an offset of 100 the room is 640 - 100 = 540: a 600 wide background keeps 600,
    // while a scene of the same width is cut to 540. The last number before the window is the wrap
    // mode: 0 for none, 1 for across, 2 for down. An axis that repeats keeps its scene size, and
    // one that does not is limited to the backdrop's.
    const Case cases[] = {
        {"background wider than the target: the room after the offset", false, 700, 480, 0, 0, 100, 0, 0, 0, 0, {0, 0, 540, 480}, 0, 0},
        {"background narrower than the target: its own width", false, 600, 480, 0, 0, 100, 0, 0, 0, 0, {0, 0, 600, 480}, 0, 0},
        {"scene wider than the room after the offset: that room", true, 600, 480, 0, 0, 100, 0, 600, 480, 0, {0, 0, 540, 480}, 600, 480},
        {"scene backdrop as high as the room: its own height", true, 600, 400, 0, 0, 0, 80, 600, 400, 0, {0, 0, 600, 400}, 600, 400},
        {"no wrap: the scene shrinks to the backdrop", true, 800, 480, 0, 0, 0, 0, 2000, 1000, 0, {0, 0, 640, 480}, 800, 480},
        {"repeating across: only the height shrinks", true, 800, 480, 0, 0, 0, 0, 2000, 1000, 1, {0, 0, 640, 480}, 2000, 480},
        {"repeating down: only the width shrinks", true, 800, 480, 0, 0, 0, 0, 2000, 1000, 2, {0, 0, 640, 480}, 800, 1000},
    };
    for (const Case& c : cases) {
        SDL_Surface* backdrop = codedBackdrop(c.backdropW, c.backdropH);
        _Scroller scroller = {};
        // A value other than 0, so the check below proves that setting up resets the counter.
        scroller.callCount = 9;
        if (c.scene) scroller.Scene_Head(backdrop, target, 0, 0, c.w, c.h, c.dx, c.dy, c.sceneW, c.sceneH, c.wrapMode);
        else scroller.BG_Head(backdrop, target, 0, 0, c.w, c.h, c.dx, c.dy);
        expectWindow(scroller.srcRect, c.window, c.name, "window");
        expectWindow(scroller.view, c.window, c.name, "view");
        // The wrapped piece starts from the backdrop's top left corner with the window's size,
        // whatever the offset.
        expectWindow(scroller.wrapSrcRect, {0, 0, c.window.w, c.window.h}, c.name, "wrap source");
        EXPECT_EQ(scroller.dstRect.x, c.dx) << c.name;
        EXPECT_EQ(scroller.wrapDstRect.y, c.dy) << c.name;
        EXPECT_EQ(scroller.callCount, 0u) << c.name;
        EXPECT_EQ(scroller.sceneW, c.expectSceneW) << c.name;
        EXPECT_EQ(scroller.sceneH, c.expectSceneH) << c.name;
        SDL_FreeSurface(backdrop);
    }
    SDL_FreeSurface(target);
}

TEST(Scroller, SceneViewStopsAtTheEdgesAndRepeatsAlongItsWrapAxis) {
    testSystem();
    struct Move {
        Sint16 x, y;
    };
    struct Case {
        const char* name;
        int backdropW, backdropH;
        Sint16 x, y, sceneW, sceneH, wrapMode;
        std::vector<Move> moves;
        int viewX, viewY;
        int windowX, windowY;
        std::vector<Sample> samples;
    };
    // View and window are held separately and can part. In a 740 wide scene the view may go to 740
    // - 640 = 100: from 95, a move of 10 stops the view at 100 and leaves the window at 95. A
    // following move of -100 puts the view at 0 and the window at -5, which becomes 0 without
    // wrap, or 800 - 5 = 795 when an 800 wide backdrop repeats across.
    const Case cases[] = {
        {"the window follows the view", 800, 480, 0, 0, 800, 480, 0, {{10, 0}, {10, 0}}, 20, 0, 20, 0,
         {{0, 0, {20, 0}}, {639, 0, {659, 0}}}},
        {"a move past the edge stops the view and leaves the window", 740, 480, 95, 0, 740, 480, 0, {{10, 0}}, 100, 0, 95, 0,
         {{0, 0, {95, 0}}}},
        {"a move left past 0 stops the view at 0", 800, 480, 5, 0, 800, 480, 0, {{-10, 0}}, 0, 0, 5, 0, {{0, 0, {5, 0}}}},
        {"a window pushed below 0 is held at 0 without wrap", 740, 480, 95, 0, 740, 480, 0, {{10, 0}, {-100, 0}}, 0, 0, 0, 0,
         {{0, 0, {0, 0}}}},
        {"a window pushed below 0 comes round the far side with wrap", 800, 480, 95, 0, 740, 480, 1, {{10, 0}, {-100, 0}},
         0, 0, 795, 0, {{0, 0, {795, 0}}, {4, 0, {799, 0}}, {5, 0, {0, 0}}}},
        {"a window ahead of the view is held at the scene's end", 800, 480, 5, 0, 740, 480, 0, {{-10, 0}, {100, 0}}, 100, 0,
         100, 0, {{0, 0, {100, 0}}}},
        {"repeating across: the backdrop starts again past its width", 800, 480, 0, 0, 2400, 480, 1, {{300, 0}}, 300, 0, 300, 0,
         {{0, 0, {300, 0}}, {499, 0, {799, 0}}, {500, 0, {0, 0}}, {639, 479, {139, 479}}}},
        {"repeating across: the view still stops at the scene's end", 800, 480, 0, 0, 1000, 480, 1, {{300, 0}, {100, 0}}, 360, 0,
         300, 0, {{0, 0, {300, 0}}}},
        {"repeating down: rows start again past the height", 640, 480, 0, 0, 640, 1440, 2, {{0, 100}}, 0, 100, 0, 100,
         {{0, 0, {0, 100}}, {0, 379, {0, 479}}, {0, 380, {0, 0}}}},
        {"no wrap and no wrapped piece across", 640, 480, 0, 0, 640, 480, 0, {{0, 50}}, 0, 0, 0, 0,
         {{0, 0, {0, 0}}, {0, 479, {0, 479}}}},
    };
    for (const Case& c : cases) {
        SDL_Surface* backdrop = codedBackdrop(c.backdropW, c.backdropH);
        SDL_Surface* target = whiteTarget(640, 480);
        _Scroller scroller = {};
        scroller.Scene_Head(backdrop, target, c.x, c.y, 0, 0, 0, 0, c.sceneW, c.sceneH, c.wrapMode);
        for (const Move& m : c.moves) {
            clearToWhite(target);
            scroller.Scene_Scroll(m.x, m.y, target);
        }
        // A move that the edge cuts short still counts as a call.
        EXPECT_EQ(scroller.callCount, Uint32(c.moves.size())) << c.name;
        EXPECT_EQ(scroller.view.x, c.viewX) << c.name;
        EXPECT_EQ(scroller.view.y, c.viewY) << c.name;
        EXPECT_EQ(scroller.srcRect.x, c.windowX) << c.name;
        EXPECT_EQ(scroller.srcRect.y, c.windowY) << c.name;
        expectSamples(target, c.samples, c.name);
        SDL_FreeSurface(target);
        SDL_FreeSurface(backdrop);
    }
}

TEST(Scroller, AMissingBackdropDrawsNothing) {
    testSystem();
    SDL_Surface* target = whiteTarget(64, 48);
    _Scroller scroller = {};
    // The same scroller is set up twice, first as a background and then as a scene, so both ways
    // of drawing meet the null backdrop. The negative steps also take the drift through its wrap
    // at 0.
    scroller.BG_Head(nullptr, target, 0, 0, 0, 0, 0, 0);
    for (int call = 0; call < 3; ++call) scroller.BG_Scroll(1, -5, -5, target);
    scroller.Scene_Head(nullptr, target, 0, 0, 0, 0, 0, 0, 100, 100, 1);
    scroller.Scene_Scroll(5, 5, target);
    // Two opposite corners stand for the whole target, which has stayed white since it was made.
    EXPECT_EQ(sourceAt(target, 0, 0), Nothing);
    EXPECT_EQ(sourceAt(target, 63, 47), Nothing);
    SDL_FreeSurface(target);
}

// The library writes its clipped rectangle back into the destination it is handed; the window must
// stay where it was set, however often it is drawn and however far it was clipped.
TEST(Scroller, ClippingOneDrawDoesNotMoveTheNext) {
    testSystem();
    struct Case {
        const char* name;
        Sint16 dx, stepX;
        int calls;
        std::vector<Sample> samples; // after the last call
    };
    // At an offset of -10 the first ten window columns are clipped, so target column 0 shows
    // backdrop column 10. If the clipped offset of 0 were kept, the next draw would show column 0
    // there instead. In the second case the samples match a window at -200: two steps of -900,
    // each with one backdrop width of 800 added back. The 200 columns left of the backdrop stay
    // white.
    const Case cases[] = {
        {"drawn 10 pixels left of the target's edge", -10, 0, 3, {{0, 0, {10, 0}}, {629, 0, {639, 0}}}},
        {"a step left wider than the backdrop", 0, -900, 2, {{199, 0, Nothing}, {200, 0, {0, 0}}, {639, 0, {439, 0}}}},
    };
    for (const Case& c : cases) {
        SDL_Surface* backdrop = codedBackdrop(800, 480);
        SDL_Surface* target = whiteTarget(640, 480);
        _Scroller scroller = {};
        scroller.BG_Head(backdrop, target, 0, 0, 640, 480, c.dx, 0);
        for (int call = 0; call < c.calls; ++call) {
            clearToWhite(target);
            scroller.BG_Scroll(1, c.stepX, 0, target);
            // Checked after every call, because a destination changed by one draw would only spoil
            // the picture from the next draw on.
            EXPECT_EQ(scroller.dstRect.x, c.dx) << c.name << ", call " << call + 1;
            EXPECT_EQ(scroller.dstRect.y, 0) << c.name << ", call " << call + 1;
        }
        expectSamples(target, c.samples, c.name);
        SDL_FreeSurface(target);
        SDL_FreeSurface(backdrop);
    }
}
