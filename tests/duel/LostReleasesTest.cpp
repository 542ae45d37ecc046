// No key release is lost: not one SDL's queue had no room for, nor one made while a tool screen
// read other keys. The arena still hands on one event a frame.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DuelFixture.h"
#include "duel/Arena.h"
#include "duel/ArenaState.h"
#include "editor/EditorFixture.h"
#include "input/EventQueue.h"
#include "text/FontFolder.h"

namespace {

struct _Seen {
    int frame;
    _Key_State key[2];
    Uint16 posX[2];
    Uint8 chi2Ready[2];
    Uint8 attacking[2];
};

class LostReleases : public testing::Test {
protected:
    void SetUp() override { resetGameState(testSystem()); }

    // Runs the arena until the driver's frame limit, keeping both knights' keys after every frame.
    std::vector<_Seen> play(Frame_Driver& driver) {
        std::vector<_Seen> seen;
        std::vector<Mix_Chunk*> sounds;
        driver.onFrame([&](int frame) {
            const _Arena_State* arena = runningArena();
            if (frame == 1) {
                for (const _Knight& k : arena->knight) {
                    sounds.insert(sounds.end(), std::begin(k.chiSound), std::end(k.chiSound));
                    sounds.push_back(k.chi2Sound);
                }
            }
            seen.push_back({frame, {arena->knight[0].key, arena->knight[1].key},
                            {arena->knight[0].posX, arena->knight[1].posX},
                            {arena->knight[0].chi2Ready, arena->knight[1].chi2Ready},
                            {arena->knight[0].attacking, arena->knight[1].attacking}});
        });
        try {
            GL002(testSystem(), testDatabase());
        } catch (const Frame_Limit&) {
        }
        for (Mix_Chunk* sound : sounds) Mix_FreeChunk(sound);
        return seen;
    }
};

// Quick taps of both players' button D (a, z), far more than SDL's queue holds, all in one frame.
void tapBurst(Frame_Driver& driver, int frame, int taps) {
    for (int tap = 0; tap < taps; ++tap) {
        for (SDLKey key : {SDLK_a, SDLK_z}) {
            driver.press(frame, key);
            driver.release(frame, key);
        }
    }
}

} // namespace

// SDL's queue holds 127 events: a burst of 400 taps (800 events) pushes the release of Right out of it, but
// SDL's key table still shows Right up.
TEST_F(LostReleases, ARightReleaseSdlDroppedDoesNotKeepTheKnightRiding) {
    Frame_Driver driver(200);
    driver.press(0, SDLK_RIGHT);
    tapBurst(driver, 10, 200);
    driver.release(10, SDLK_RIGHT);
    const std::vector<_Seen> seen = play(driver);
    ASSERT_EQ(seen.size(), 200u);
    EXPECT_EQ(seen[9].key[0].right, 1) << "riding until the burst";
    EXPECT_EQ(seen[10].key[0].right, 0) << "let go in the first frame after it";
    EXPECT_EQ(seen.back().posX[0], seen[10].posX[0]) << "and the knight rides no further";
    // The queue kept the first 127 events of the burst, which end with a press of z: its release
    // was dropped too.
    EXPECT_EQ(seen.back().key[0].btnD, 0);
    EXPECT_EQ(seen.back().key[1].btnD, 0);
}

// A tool screen reads its own keys: player 2's, and player 1's outside the screen's key map, go by
// unseen. When the screen closes, a key let go meanwhile is let go in the arena too; a key still
// held stays held.
TEST_F(LostReleases, KeysLetGoWhileAToolScreenIsOpenAreLetGoWhenTheArenaGoesOn) {
    _Font_Tree fonts;
    struct Case {
        const char* name;
        SDLKey opens;
        std::vector<SDLKey> closes; // tapped one after the other
    };
    const Case cases[] = {
        {"parameter editor", SDLK_e, {SDLK_q}},
        {"key screen", SDLK_F1, {SDLK_UP, SDLK_f}}, // up from the first row to Done & Exit, then A
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGameState(testSystem());
        Frame_Driver driver(60);
        driver.press(0, SDLK_RIGHT); // player 1 rides right
        driver.press(1, SDLK_j);     // player 2 rides left
        driver.press(2, SDLK_i);     // and up, and keeps holding it
        driver.press(4, c.opens);
        driver.release(5, c.opens);
        driver.release(10, SDLK_RIGHT);
        driver.release(11, SDLK_j);
        int frame = 20;
        for (SDLKey key : c.closes) {
            driver.press(frame, key);
            driver.release(frame + 1, key);
            frame += 4;
        }
        const std::vector<_Seen> seen = play(driver);
        ASSERT_EQ(seen.size(), 60u);
        EXPECT_EQ(seen.back().key[0].right, 0);
        EXPECT_EQ(seen.back().key[1].left, 0);
        EXPECT_EQ(seen.back().key[1].up, 1) << "still held";
        EXPECT_EQ(seen.back().posX[0], seen[50].posX[0]) << "player 1's knight stopped";
        EXPECT_EQ(seen.back().posX[1], seen[50].posX[1]) << "player 2's knight stopped";
    }
}

// The queue of the game hands on one event a frame as SDL's did: a press and its release that come
// together are seen in two successive frames, and the release is not taken for a lost one.
TEST_F(LostReleases, APressAndItsReleaseTogetherAreStillSeenInTwoFrames) {
    Frame_Driver driver(6);
    driver.press(2, SDLK_RIGHT);
    driver.release(2, SDLK_RIGHT);
    const std::vector<_Seen> seen = play(driver);
    std::vector<int> right, x;
    for (const _Seen& s : seen) right.push_back(s.key[0].right);
    for (const _Seen& s : seen) x.push_back(s.posX[0]);
    EXPECT_EQ(right, (std::vector<int>{0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(x, (std::vector<int>{320, 320, 324, 324, 324, 324}));

    // Two taps of one key in one frame: the release is seen for a frame before the next press.
    resetGameState(testSystem());
    Frame_Driver twice(8);
    for (int tap = 0; tap < 2; ++tap) {
        twice.press(2, SDLK_RIGHT);
        twice.release(2, SDLK_RIGHT);
    }
    right.clear();
    for (const _Seen& s : play(twice)) right.push_back(s.key[0].right);
    EXPECT_EQ(right, (std::vector<int>{0, 0, 1, 0, 1, 0, 0, 0}));
}

// Player 1 holds A to charge, then presses another key and lets go of A in one frame, the press
// first. The arena still takes them one a frame, in order: the release on its way is not taken for
// a lost one although SDL's key table already shows A up, so the press is seen with A still held,
// and the strike comes in the next frame.
TEST_F(LostReleases, AHeldKeysReleaseBehindAnotherKeysPressComesTheFrameAfterIt) {
    struct Case {
        const char* name;
        SDLKey pressed;
        int rider; // whose knight the press moves
    };
    const Case cases[] = {
        {"player 1 rides right", SDLK_RIGHT, 0},
        {"player 2 rides left", SDLK_j, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGameState(testSystem());
        Frame_Driver driver(30);
        driver.press(0, SDLK_f);     // held from frame 1
        driver.press(20, c.pressed); // both in frame 21: the press,
        driver.release(20, SDLK_f);  // and A's release behind it
        const std::vector<_Seen> seen = play(driver);
        ASSERT_EQ(seen.size(), 30u);
        int firstStep = 0, strike = 0;
        for (size_t n = 1; n < seen.size() && !firstStep; ++n) {
            if (seen[n].posX[c.rider] != seen[n - 1].posX[c.rider]) firstStep = seen[n].frame;
        }
        for (const _Seen& s : seen) {
            if (!strike && s.attacking[0]) strike = s.frame;
        }
        EXPECT_EQ(firstStep, 21) << "the press in the frame both came in";
        EXPECT_EQ(strike, 22) << "A let go in the frame after it";
    }
}

// A frame hands its events on once. The pause takes its events after pacing and the arena before
// it, so the frame in which the pause ends takes twice: the second take hands nothing more, and a
// tap whose press the pause took as it ended is seen by the knight for a frame.
TEST_F(LostReleases, ATapTakenAsThePauseEndsIsSeenForAFrame) {
    Frame_Driver driver(12);
    driver.press(0, SDLK_SPACE); // taken by the arena's first frame: the pause follows
    driver.press(4, SDLK_RETURN); // player 1's Start, taken by the pause in frame 5 ahead of Space's
                                  // release: a key the pause reads, so it takes the frame's turn
    driver.release(4, SDLK_SPACE);
    driver.press(5, SDLK_RIGHT); // frame 6: Space's release and the press of Right end the pause
    driver.release(5, SDLK_RIGHT);
    const std::vector<_Seen> seen = play(driver);
    std::vector<int> right;
    for (const _Seen& s : seen) right.push_back(s.key[0].right);
    EXPECT_EQ(right, (std::vector<int>{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_GT(seen.back().posX[0], 320) << "the knight rode for that frame";
}

// A burst during the pause: SDL's queue drops the releases of Space and Right that follow it. The
// pause still ends, and no key is left held once the burst has been handed on.
TEST_F(LostReleases, ABurstDuringThePauseLeavesNoKeyHeld) {
    Frame_Driver driver(300);
    driver.press(0, SDLK_RIGHT);
    driver.press(1, SDLK_l);
    driver.press(3, SDLK_SPACE);
    tapBurst(driver, 6, 100);
    driver.release(6, SDLK_RIGHT);
    driver.release(6, SDLK_l);
    driver.release(6, SDLK_SPACE);
    const std::vector<_Seen> seen = play(driver);
    ASSERT_EQ(seen.size(), 300u);
    const _Key_State none{};
    for (int player = 0; player < 2; ++player) {
        EXPECT_EQ(std::memcmp(&seen.back().key[player], &none, sizeof none), 0) << "player " << player + 1;
        EXPECT_EQ(seen.back().posX[player], seen[200].posX[player]) << "player " << player + 1;
    }
}

namespace {

SDL_Event mouseMotion(Uint16 x, Uint16 y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = 1;
    return event;
}

// A mouse moved over the window from frame `from` on: four motion events a frame, a 160 Hz mouse.
void mouseSweep(Frame_Driver& driver, int from, int until) {
    for (int frame = from; frame <= until; ++frame) {
        for (int n = 0; n < 4; ++n) driver.push(frame, mouseMotion(Uint16(frame % 640), Uint16(n * 100)));
    }
}

// Both players tapping A and B together, eight taps a second (a tap every fifth frame, held two
// frames): 64 key events a second, against 40 frames. Returns the number of presses of each key.
int tapBothButtons(Frame_Driver& driver, int from, int until) {
    const SDLKey keys[] = {SDLK_f, SDLK_d, SDLK_v, SDLK_c};
    int pressesEach = 0;
    for (int frame = from; frame + 2 <= until; frame += 5, ++pressesEach) {
        for (int k = 0; k < 4; ++k) {
            driver.press(frame, keys[k]);
            driver.release(frame + 2, keys[k]);
        }
    }
    return pressesEach;
}

// The first frame from `from` on in which `held` is false; 0 when there is none.
int firstFrameLetGo(const std::vector<_Seen>& seen, int from, const std::function<bool(const _Seen&)>& held) {
    for (const _Seen& s : seen) {
        if (s.frame >= from && !held(s)) return s.frame;
    }
    return 0;
}

int countFrames(const std::vector<_Seen>& seen, const std::function<bool(const _Seen&)>& what) {
    return int(std::count_if(seen.begin(), seen.end(), what));
}

} // namespace

// Right held, then let go while other events keep coming, faster than one a frame. A release
// pushed after frame r arrives in frame r + 1 and must be applied by frame r + 2 at the latest.
TEST_F(LostReleases, AReleaseDoesNotWaitBehindOtherEvents) {
    struct Case {
        const char* name;
        int releasedAt;
        int frames;
        bool tapping; // else a mouse sweep
    };
    const Case cases[] = {
        {"mouse over the window, Right let go early", 20, 100, false},
        {"mouse over the window, Right let go late", 150, 620, false},
        {"both players tapping A and B", 200, 400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGameState(testSystem());
        Frame_Driver driver(c.frames);
        driver.press(0, SDLK_RIGHT);
        if (c.tapping) tapBothButtons(driver, 0, c.frames - 50);
        else mouseSweep(driver, 5, c.frames);
        driver.release(c.releasedAt, SDLK_RIGHT);
        const std::vector<_Seen> seen = play(driver);
        ASSERT_EQ(int(seen.size()), c.frames);
        const auto rightHeld = [](const _Seen& s) { return s.key[0].right != 0; };
        EXPECT_TRUE(rightHeld(seen[c.releasedAt - 1])) << "held until it is let go";
        const int letGo = firstFrameLetGo(seen, 2, rightHeld);
        std::printf("[ %s: Right let go at frame %d, the knight's flag dropped at frame %d ]\n", c.name,
                    c.releasedAt, letGo);
        EXPECT_GT(letGo, c.releasedAt);
        EXPECT_LE(letGo, c.releasedAt + 2);
        EXPECT_EQ(seen.back().posX[0], seen[c.releasedAt + 1].posX[0]) << "and the knight rides no further";
    }
}

// Under a steady stream of taps, every press of A and B reaches its knight and is seen for at
// least one frame, chi2 is armed, a press and its release that come in one frame are still seen,
// and presses keep their order.
TEST_F(LostReleases, TapsBehindOtherKeysAreAllSeenInOrder) {
    resetGameState(testSystem());
    Frame_Driver driver(400);
    const int presses = tapBothButtons(driver, 0, 300);
    driver.press(100, SDLK_l); // player 2 taps Right within one frame
    driver.release(100, SDLK_l);
    driver.press(150, SDLK_UP); // player 1 presses three keys in one frame
    driver.press(150, SDLK_DOWN);
    driver.press(150, SDLK_LEFT);
    const std::vector<_Seen> seen = play(driver);
    ASSERT_EQ(seen.size(), 400u);

    const auto fresh = [](Uint8 flag, Uint16 hold) { return flag && hold == 1; };
    for (int player = 0; player < 2; ++player) {
        SCOPED_TRACE(player == 0 ? "player 1" : "player 2");
        EXPECT_EQ(countFrames(seen, [&](const _Seen& s) { return fresh(s.key[player].btnA, s.key[player].btnAHold); }),
                  presses);
        EXPECT_EQ(countFrames(seen, [&](const _Seen& s) { return fresh(s.key[player].btnB, s.key[player].btnBHold); }),
                  presses);
        EXPECT_GT(countFrames(seen, [&](const _Seen& s) { return s.chi2Ready[player] != 0; }), 0) << "chi2 armed";
        EXPECT_EQ(seen.back().key[player].btnA, 0);
        EXPECT_EQ(seen.back().key[player].btnB, 0);
    }
    const int rightSeen = countFrames(seen, [](const _Seen& s) { return s.key[1].right != 0; });
    EXPECT_EQ(rightSeen, 1) << "the tap in one frame is seen for one frame";

    int upAt = 0, downAt = 0, leftAt = 0;
    for (const _Seen& s : seen) {
        if (fresh(s.key[0].up, s.key[0].upHold)) upAt = s.frame;
        if (fresh(s.key[0].down, s.key[0].downHold)) downAt = s.frame;
        if (fresh(s.key[0].left, s.key[0].leftHold)) leftAt = s.frame;
    }
    std::printf("[ Up, Down, Left pressed at frame 150 seen at frames %d, %d, %d ]\n", upAt, downAt, leftAt);
    EXPECT_GT(upAt, 150);
    EXPECT_GT(downAt, upAt);
    EXPECT_GT(leftAt, downAt);
}

// A key that neither player's map nor the hot keys hold (g), tapped just before a key that
// matters, holds it back by no frame: player 1's A is seen as soon after its press as when it
// comes alone.
TEST_F(LostReleases, AKeyNoMapHoldsDoesNotHoldBackThePressBehindIt) {
    Frame_Driver driver(60);
    driver.press(10, SDLK_f);
    driver.release(20, SDLK_f);
    driver.press(30, SDLK_g);
    driver.release(30, SDLK_g);
    driver.press(30, SDLK_f);
    driver.release(40, SDLK_f);
    const std::vector<_Seen> seen = play(driver);
    const auto firstHeldAfter = [&](int frame) {
        for (const _Seen& s : seen) {
            if (s.frame > frame && s.key[0].btnA) return s.frame;
        }
        return 0;
    };
    ASSERT_GT(firstHeldAfter(10), 10);
    EXPECT_EQ(firstHeldAfter(30) - 30, firstHeldAfter(10) - 10);
}
