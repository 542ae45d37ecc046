/*
 * Checks how ObjMover advances, bounds and draws a sprite. A table of single steps covers the
 * limits and the timer, repeated trials cover the random vertical nudge, and reading pixels back
 * covers the drawing. Each test calls testSystem() before it creates surfaces, and frees the
 * surfaces it made.
 */
#include <cstdlib>
#include <gtest/gtest.h>

#include "frontend/Sprite.h"
#include "support/Pixels.h"
#include "support/TestSystem.h"

namespace {

// The motion state of a sprite, used both as the start of a case and as the result expected after
// one step.
struct Drift {
    Sint16 posX, posY, speedX, speedY;
    Sint32 timer;
};

SDL_Surface* blankSurface(int width, int height) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0xFF0000, 0xFF00, 0xFF, 0);
}

} // namespace

TEST(ObjMover, MovesBouncesWrapsAndChangesCourse) {
    testSystem();
    struct Case {
        const char* name;
        int surfaceHeight;
        short move;
        Drift before;
        Drift after;
        bool courseChange;   // speedY may then have moved by one either way
    };
    // The limits apply to the position after the step: 239 + 2 = 241 passes the middle, 480 / 2 =
    // 240, so it is held at 240 and speedY turns to -2, while 238 + 2 = 240 keeps its speed. A
    // timer going from -1 to 0 changes the course before the move: -10 becomes -11, which is
    // replaced by -1, so posX ends at 99.
    const Case cases[] = {
        {"drifts by its speed", 480, 1, {100, 100, -7, 2, 5}, {93, 102, -7, 2, 6}, false},
        {"241 bounces back to the middle", 480, 1, {100, 239, -7, 2, 5}, {93, 240, -7, -2, 6}, false},
        {"the middle of an odd height rounds down", 481, 1, {100, 239, -7, 2, 5}, {93, 240, -7, -2, 6}, false},
        {"exactly the middle stays", 480, 1, {100, 238, -7, 2, 5}, {93, 240, -7, 2, 6}, false},
        {"above the top bounces down", 480, 1, {100, 1, -7, -2, 5}, {93, 0, -7, 2, 6}, false},
        {"-501 comes back at the right edge", 480, 1, {-495, 50, -6, 0, 5}, {640, 50, -6, 0, 6}, false},
        {"-500 stays", 480, 1, {-494, 50, -6, 0, 5}, {-500, 50, -6, 0, 6}, false},
        {"past the right edge is held at it", 480, 1, {639, 50, 3, 0, 5}, {640, 50, 3, 0, 6}, false},
        {"-10 is still allowed", 480, 1, {100, 50, -10, 0, 5}, {90, 50, -10, 0, 6}, false},
        {"a course change from -10 gives -11 and so -1", 480, 1, {100, 50, -10, 0, -1}, {99, 50, -1, 0, 0}, true},
        {"a course change speeds up by one", 480, 1, {100, 50, -7, 0, -1}, {92, 50, -8, 0, 0}, true},
        {"the timer passes 0 only once", 480, 1, {100, 50, -7, 0, 0}, {93, 50, -7, 0, 1}, false},
        {"the timer runs on over its top", 480, 1, {100, 50, -7, 0, 2147483647}, {93, 50, -7, 0, -2147483647 - 1}, false},
        {"any move but 1 only draws", 480, 0, {100, 300, -7, 2, -1}, {100, 300, -7, 2, -1}, false},
        {"move 2 only draws too", 480, 2, {-600, 50, -11, 0, -1}, {-600, 50, -11, 0, -1}, false},
    };
    for (const Case& c : cases) {
        SDL_Surface* screen = blankSurface(640, c.surfaceHeight);
        _Object obj = {};
        obj.posX = c.before.posX;
        obj.posY = c.before.posY;
        obj.speedX = c.before.speedX;
        obj.speedY = c.before.speedY;
        obj.timer = c.before.timer;
        ObjMover(obj, screen, c.move);
        EXPECT_EQ(obj.posX, c.after.posX) << c.name;
        EXPECT_EQ(obj.speedX, c.after.speedX) << c.name;
        EXPECT_EQ(obj.timer, c.after.timer) << c.name;
        // The nudge is random, so the table's posY and speedY are not used here; the position must
        // instead agree with whichever speed was drawn.
        if (c.courseChange) {
            EXPECT_LE(std::abs(obj.speedY - c.before.speedY), 1) << c.name;
            EXPECT_EQ(obj.posY, c.before.posY + obj.speedY) << c.name;
        } else {
            EXPECT_EQ(obj.speedY, c.after.speedY) << c.name;
            EXPECT_EQ(obj.posY, c.after.posY) << c.name;
        }
        // The rectangle follows the position even when the sprite is only drawn, as it starts at
        // zero in each case.
        EXPECT_EQ(obj.rect.x, obj.posX) << c.name;
        EXPECT_EQ(obj.rect.y, obj.posY) << c.name;
        SDL_FreeSurface(screen);
    }
}

TEST(ObjMover, CourseChangesNudgeTheVerticalSpeedEveryWay) {
    testSystem();
    SDL_Surface* screen = blankSurface(640, 480);
    bool seen[3] = {false, false, false};
    // speedY starts at 0, so its value after the step is the nudge itself. With 200 trials,
    // missing one of three equally likely values is practically impossible.
    for (int trial = 0; trial < 200; ++trial) {
        _Object obj = {};
        obj.posX = 300;
        obj.posY = 100;
        obj.speedX = -7;
        obj.timer = -1;
        ObjMover(obj, screen, 1);
        // Stops the test before a value outside -1 to 1 could index past the array.
        ASSERT_GE(obj.speedY, -1);
        ASSERT_LE(obj.speedY, 1);
        seen[obj.speedY + 1] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]) << "rand() % 3 - 1 gives -1, 0 and +1";
    SDL_FreeSurface(screen);
}

TEST(ObjMover, DrawsThePictureAtItsKeptPlace) {
    testSystem();
    SDL_Surface* screen = blankSurface(64, 48);
    SDL_Surface* picture = blankSurface(4, 4);
    SDL_FillRect(picture, nullptr, SDL_MapRGB(picture->format, 220, 30, 30));
    _Object obj = {};
    obj.image = picture;
    obj.posX = 10;
    obj.posY = 20;
    obj.speedX = -3;
    // Steps to 2, clear of the course change at 0, so the sprite lands exactly at 10 - 3 = 7.
    obj.timer = 1;
    ObjMover(obj, screen, 1);
    EXPECT_EQ(pixelAt(screen, 7, 20), (_Rgb{220, 30, 30}));
    EXPECT_EQ(pixelAt(screen, 6, 20), (_Rgb{0, 0, 0}));

    // Half off the left edge: the library clips the drawing, the sprite keeps its own place.
    obj.posX = -2;
    obj.speedX = 0;
    ObjMover(obj, screen, 1);
    EXPECT_EQ(obj.posX, -2);
    // SDL 1.2 writes the clipped position back into the rectangle given to a blit, which would
    // leave 0 here.
    EXPECT_EQ(obj.rect.x, -2);

    obj.image = nullptr; // a missing picture draws as nothing
    // The previous draw left columns 0 and 1 coloured, so without clearing the check below would
    // see the old picture.
    SDL_FillRect(screen, nullptr, 0);
    ObjMover(obj, screen, 1);
    EXPECT_EQ(pixelAt(screen, 0, 20), (_Rgb{0, 0, 0}));
    SDL_FreeSurface(picture);
    SDL_FreeSurface(screen);
}
