// The status panel: bar width, face by chi level, and what its eight pictures leave on screen,
// seen with small solid-coloured pictures in place of the real ones.
#include <gtest/gtest.h>

#include "DuelFixture.h"
#include "duel/StatusPanel.h"
#include "support/Pixels.h"
#include "support/TestSystem.h"

namespace {

using C = _Control;

const _Rgb Panel = {10, 20, 30}, BarColour = {200, 40, 40}, BarCover = {40, 200, 40};
const _Rgb Faces[3] = {{1, 1, 250}, {2, 250, 250}, {250, 250, 2}};
constexpr int Bar_Picture_Width = 150;

// Puts solid pictures in place of the panel's for one test and gives the real ones back after.
class StatusPanel : public testing::Test {
protected:
    void SetUp() override {
        _System& system = testSystem();
        saved[0] = system.panelImg;
        saved[1] = system.eBarColorImg;
        saved[2] = system.eBarCoverImg;
        system.panelImg = solidPicture(320, 120, Panel);
        system.eBarColorImg = solidPicture(Bar_Picture_Width, 16, BarColour);
        // The cover is see-through (white key) but for a 2-pixel rim at its left edge.
        system.eBarCoverImg = solidPicture(Bar_Picture_Width, 16, {255, 255, 255});
        SDL_Rect rim = {0, 0, 2, 16};
        SDL_FillRect(system.eBarCoverImg, &rim,
                     SDL_MapRGB(system.eBarCoverImg->format, BarCover.r, BarCover.g, BarCover.b));
        SDL_SetColorKey(system.eBarCoverImg, SDL_SRCCOLORKEY, SDL_MapRGB(system.eBarCoverImg->format, 255, 255, 255));
        for (int i = 0; i < 3; ++i) faces[i] = solidPicture(40, 40, Faces[i]);
    }
    void TearDown() override {
        _System& system = testSystem();
        SDL_FreeSurface(system.panelImg);
        SDL_FreeSurface(system.eBarColorImg);
        SDL_FreeSurface(system.eBarCoverImg);
        system.panelImg = saved[0];
        system.eBarColorImg = saved[1];
        system.eBarCoverImg = saved[2];
        for (SDL_Surface* face : faces) SDL_FreeSurface(face);
    }
    _Knight knightWithFaces() {
        _Knight k = duelKnight();
        for (int i = 0; i < 3; ++i) k.faceImage[i] = faces[i];
        return k;
    }
    SDL_Surface* saved[3] = {};
    SDL_Surface* faces[3] = {};
};

} // namespace

TEST_F(StatusPanel, BarWidthAndFaceFollowTheChargeAndTheLevel) {
    struct Case {
        Uint16 chargeCount, chiLevelRetard;
        Sint16 chiLevel;
        int width, face;
    };
    const Case cases[] = {
        {0, 20, 0, 16, 0},  {10, 20, 1, 35, 1}, {20, 20, 2, 54, 1}, {30, 20, 3, 73, 2}, {5, 20, 4, 25, 2},
        {10, 1, 0, 396, 0}, // wider than the colour picture: the cut stops at its edge
        {0, 0, 0, 16, 0},   // a chiLevelRetard of 0 counts as 1
        {3, 0, 2, 130, 1},
    };
    _System& system = testSystem();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chargeCount " << c.chargeCount << ", chiLevelRetard "
                                        << c.chiLevelRetard << ", level " << c.chiLevel);
        SDL_FillRect(system.screen, nullptr, 0);
        _Knight k = knightWithFaces();
        k.chargeCount = c.chargeCount;
        k.chiLevelRetard = c.chiLevelRetard;
        k.chiLevel = c.chiLevel;
        ShowPanel(k, system);

        EXPECT_EQ(system.eBarClip.w, c.width);
        EXPECT_EQ(system.eBarClip.h, 16);
        EXPECT_EQ(k.faceFrame, c.face);
        SDL_Surface* screen = system.screen;
        EXPECT_EQ(pixelAt(screen, 5, 365), Panel);
        EXPECT_EQ(pixelAt(screen, 325, 470), Panel);
        EXPECT_EQ(pixelAt(screen, 13, 373), Faces[c.face]);
        EXPECT_EQ(pixelAt(screen, 333 + 39, 373 + 39), Faces[c.face]);
        // Left bar: the cover's rim over the colour, the cut colour, then the panel beyond the cut.
        const int shown = std::min(c.width, Bar_Picture_Width);
        EXPECT_EQ(pixelAt(screen, 136, 450), BarCover);
        EXPECT_EQ(pixelAt(screen, 138, 465), BarColour);
        EXPECT_EQ(pixelAt(screen, 136 + shown - 1, 450), BarColour);
        EXPECT_EQ(pixelAt(screen, 136 + shown, 450), Panel);
        // Right bar: always the whole colour picture.
        EXPECT_EQ(pixelAt(screen, 457, 450), BarCover);
        EXPECT_EQ(pixelAt(screen, 456 + Bar_Picture_Width - 1, 450), BarColour);
        EXPECT_EQ(pixelAt(screen, 456 + Bar_Picture_Width, 450), Panel);
    }
}

TEST_F(StatusPanel, HoldingTenFramesShowsLevelOneAndTheFaceWaitsForTheLaunch) {
    _System& system = testSystem();
    _Knight k = knightWithFaces();
    std::vector<int> width, face;
    const std::vector<_Key_Change> script = {press(1, C::A), release(11, C::A)};
    for (int frame = 1; frame <= 14; ++frame) {
        stepKnight(k, script, frame);
        ShowPanel(k, system);
        width.push_back(system.eBarClip.w);
        face.push_back(k.faceFrame);
    }
    // chiLevelRetard 20: 38 pixels per 20 frames; level 1 at the tenth frame; the release drops the
    // bar at once, the face keeps level 1 until the strike's midpoint launches the chi.
    EXPECT_EQ(width, (std::vector<int>{17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 16, 16, 16, 16}));
    EXPECT_EQ(face, runs({{9, 0}, {4, 1}, {1, 0}}));
}
