// The chi and chi2 effects: their pictures frame by frame, where they stand beside the knight,
// how long they last, their sounds, and how strikes share them.
#include <gtest/gtest.h>

#include "DuelFixture.h"

namespace {

using C = _Control;

using ChiAttack = Duel_Test;

// What the arena draws of a chi2 slot started at a strike's midpoint: the picture, then the slot's
// frame, until the slot is idle again.
std::vector<int> chi2PicturesShown(_Knight& k, short s) {
    std::vector<int> shown;
    // The first call starts the slot, so it must be idle on entry. Each later call advances it,
    // which is why the loop records the frame before calling again.
    k.AttackChi2(k, s);
    // The cap of 1000 ends the loop if the slot never goes idle, so a broken effect fails the
    // comparison instead of hanging the test.
    while (k.chi2Slot[s].active && shown.size() < 1000) {
        shown.push_back(k.chi2Slot[s].frame);
        k.AttackChi2(k, s);
    }
    return shown;
}

// Builds the expected pictures: loopCount passes of eight, then a closing pass of nine. From
// picture 9 with 5 loops that gives 5 * 8 + 9 = 49 entries, and with 0 loops just 9 to 17.
std::vector<int> loops(int first, int loopCount) {
    std::vector<int> pictures;
    for (int loop = 0; loop < loopCount; ++loop) {
        for (int p = 0; p < 8; ++p) pictures.push_back(first + p);
    }
    for (int p = 0; p < 9; ++p) pictures.push_back(first + p);
    return pictures;
}

} // namespace

TEST_F(ChiAttack, ALevelThreeChiFacingRightShowsChiR301ToChiR305BesideTheKnight) {
    _Knight k = duelKnight();
    k.chiLevel = 3;
    k.chiActive = 1; // as a strike's midpoint leaves it
    auto trace = drive(k, {}, 8);

    // atkChiRetard 1: 01, 02, 03, 04, then 05 held, 7 frames in all.
    EXPECT_EQ(column(trace, &_Knight::chiTimer), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0}));
    // The eighth frame is left out because the chi is idle by then and its picture is not pinned
    // here.
    EXPECT_EQ(frames(column(trace, &_Knight::chiFrame), 1, 7), (std::vector<int>{25, 26, 27, 28, 29, 29, 29}));
    EXPECT_EQ(column(trace, &_Knight::chiActive), runs({{7, 1}, {1, 0}}));
    // Starting the chi uses up the level within the first frame, yet the level 3 pictures go on to
    // the end.
    EXPECT_EQ(column(trace, &_Knight::chiLevel), runs({{8, 0}}));
    EXPECT_EQ(trace[0].chiRight, 1);
    EXPECT_EQ(trace[0].chiRect.x, 320 + 130);
    EXPECT_EQ(trace[0].chiRect.y, 548 - 360);
    EXPECT_EQ(driver.sounds, (std::vector<const void*>{testSound(3)})) << "chiLv3, once";
}

TEST_F(ChiAttack, TheChiStandsOnItsLaunchSideAndComesCloserWhileTheKnightLooksAway) {
    struct Case {
        Uint8 chiRight;
        Sint16 facing;
        int dx, top; // x = posX + dx, y = top - posY - bounce
    };
    // Only a knight fully facing the launch side gets the far position. Any other facing, turns
    // included, brings the chi 18 pixels closer and 4 higher: launched right and facing left, x is
    // 1000 + 112 and y is 544 - 100 - 4 = 440.
    const Case cases[] = {
        {1, Facing_Right, 130, 548}, {1, Facing_Left, 112, 544},   {1, Turning_Right, 112, 544},
        {1, Turning_Left, 112, 544}, {0, Facing_Left, -450, 548},  {0, Facing_Right, -432, 544},
        {0, Turning_Left, -432, 544},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "launched right " << int(c.chiRight) << ", facing " << c.facing);
        _Knight k = duelKnight();
        k.posX = 1000;
        k.posY = 100;
        k.bounce = 4;
        k.chiActive = 1;
        // At timer 0 the call would start the chi and set chiRight anew, overwriting the side
        // under test.
        k.chiTimer = 3; // running: no new start
        k.chiRight = c.chiRight;
        k.facing = c.facing;
        k.AttackChi(k);
        EXPECT_EQ(k.chiRect.x, 1000 + c.dx);
        EXPECT_EQ(k.chiRect.y, c.top - 100 - 4);
    }
}

TEST_F(ChiAttack, EffectsRideAlongWithTheirKnight) {
    _Knight k = duelKnight();
    k.chiLevel = 1;
    k.chiActive = 1;
    // Makes the chi last 10 + 6 = 16 frames, so it is still showing through all ten driven frames.
    k.atkChiRetard = 10;
    k.AttackChi2(k, 0); // started at a midpoint
    auto trace = drive(k, {press(1, C::Right), press(4, C::Up)}, 10, true);

    const auto chiOffsetX = columnOf(trace, [](const _Knight& s) { return s.chiRect.x - s.posX; });
    // Adding posY and bounce back leaves a constant only if the chi follows both. The slot's top
    // below leaves bounce out, because a chi2 does not rise with the rider.
    const auto chiTop = columnOf(trace, [](const _Knight& s) { return s.chiRect.y + s.posY + s.bounce; });
    const auto slotOffsetX = columnOf(trace, [](const _Knight& s) { return s.chi2Slot[0].rect.x - s.posX; });
    const auto slotTop = columnOf(trace, [](const _Knight& s) { return s.chi2Slot[0].rect.y + s.posY; });
    EXPECT_EQ(chiOffsetX, runs({{10, 130}}));
    EXPECT_EQ(chiTop, runs({{10, 548}}));
    EXPECT_EQ(slotOffsetX, runs({{10, 130}}));
    EXPECT_EQ(slotTop, runs({{10, 557}}));
    // Ten frames at speed 4 take posX from 320 to 360. Up, held from frame 4, raises posY, and
    // larger values stand higher on the screen.
    EXPECT_EQ(trace.back().posX, 360);
    EXPECT_EQ(trace.back().posY, 381);
    EXPECT_EQ(trace[7].bounce, 4) << "the chi is raised with the rider";
}

TEST_F(ChiAttack, AStrikeWhileTheChiShowsKeepsItsLevelForTheNextStrike) {
    _Knight k = duelKnight();
    k.atkChiRetard = 20; // the chi shows for 26 frames
    auto trace = drive(k,
                       {press(1, C::A), release(11, C::A),    // level 1, launched at frame 14
                        press(17, C::A), release(27, C::A),   // level 1 again; midpoint 30 inside the chi
                        press(45, C::A), release(65, C::A)},  // raised to 2; launched at frame 68
                       70);

    EXPECT_EQ(trace[14 - 1].chiTimer, 1);
    // Launched at frame 14 with timer 1, the chi counts 30 - 14 + 1 = 17 here and reaches its last
    // value, 26, at frame 39.
    EXPECT_EQ(trace[30 - 1].chiTimer, 17) << "neither restarted nor extended";
    EXPECT_EQ(trace[30 - 1].chiLevel, 1);
    EXPECT_EQ(trace[39 - 1].chiTimer, 26);
    EXPECT_EQ(trace[40 - 1].chiTimer, 0);
    EXPECT_EQ(trace[44 - 1].chiLevel, 1) << "still charged after the running chi ended";
    EXPECT_EQ(trace[64 - 1].chiLevel, 2);
    EXPECT_EQ(trace[68 - 1].chiTimer, 1);
    EXPECT_EQ(trace[68 - 1].chiFrame, 15) << "ChiR201";
    EXPECT_EQ(trace[68 - 1].chiLevel, 0);
    // Just two launch sounds appear, 1 and 2, since the strike at frame 30 starts no chi.
    EXPECT_EQ(driver.sounds, (std::vector<const void*>{testSound(0), testSound(1), testSound(0), testSound(0),
                                                       testSound(2)}));
}

TEST_F(ChiAttack, AChi2LoopsEightPicturesAndEndsWithTheNinth) {
    struct Case {
        Sint16 chi2CycleMax;
        Sint16 facing;
        int firstPicture;
        size_t length;
    };
    const Case cases[] = {
        {0, Facing_Right, 9, 9}, {5, Facing_Right, 9, 49}, {0, Facing_Left, 0, 9}, {5, Facing_Left, 0, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chi2CycleMax " << c.chi2CycleMax << ", facing " << c.facing);
        // The driver's log runs across all cases, so it is emptied to count this case's sound
        // alone.
        driver.sounds.clear();
        _Knight k = duelKnight();
        k.chi2CycleMax = c.chi2CycleMax;
        k.facing = c.facing;
        const std::vector<int> shown = chi2PicturesShown(k, 2);
        EXPECT_EQ(shown.size(), c.length);
        EXPECT_EQ(shown, loops(c.firstPicture, c.chi2CycleMax));
        EXPECT_EQ(k.chi2Slot[2].timer, 0) << "idle again";
        EXPECT_EQ(k.chi2Slot[2].rect.x, c.facing == Facing_Right ? 320 + 130 : 320 - 310);
        // One sound for the whole effect, however many loops it runs.
        EXPECT_EQ(driver.sounds, (std::vector<const void*>{testSound(5)}));
        for (short other : {0, 1, 3}) EXPECT_EQ(k.chi2Slot[other].active, 0);
    }
}

TEST_F(ChiAttack, WithFourChi2RunningAFifthArmingWaitsForAnIdleSlot) {
    _Knight k = duelKnight();
    for (short s = 0; s < 4; ++s) {
        // Each slot takes its loop count when it starts, so the change to 5 further down does not
        // lengthen slot 2. A count of 100 lasts 809 frames, far past the 16 driven.
        k.chi2CycleMax = s == 2 ? 0 : 100; // slot 2 ends after 9 frames, the others run on
        k.AttackChi2(k, s);
    }
    k.chi2CycleMax = 5;
    k.chi2Ready = 1;
    // Slots must advance along with the knight here, or slot 2 would never become idle.
    auto trace = drive(k, {press(1, C::A), release(2, C::A), press(12, C::A), release(13, C::A)}, 16, true);

    // Midpoints at frames 5 (all four busy) and 16 (slot 2 idle since frame 9).
    EXPECT_EQ(column(trace, &_Knight::chi2Ready), runs({{15, 1}, {1, 0}}));
    // Slot 2 showed its first picture before the drive, so eight active frames remain.
    EXPECT_EQ(columnOf(trace, [](const _Knight& s) { return s.chi2Slot[2].active; }),
              runs({{8, 1}, {7, 0}, {1, 1}}));
    for (short s : {0, 1, 3}) EXPECT_EQ(trace.back().chi2Slot[s].active, 1);
    EXPECT_EQ(trace.back().chi2Slot[2].cyclesLeft, 5);
    // Four starts by hand and one at frame 16; the strike that found no idle slot is silent.
    EXPECT_EQ(driver.soundCount(testSound(5)), 5);
}

// A strike released while the horse turns: its midpoint launches no chi2 while the turn runs, not
// even in the frame in which the turn ends, whose strike step comes before the turn's. A midpoint
// after the turn starts the armed chi2 to the side the turn led to, beside the knight as it stands
// then. The knight rides right and up all along.
TEST_F(ChiAttack, AChi2ArmedForAStrikeFromATurnStartsAfterItToTheSideTheTurnLedTo) {
    struct Case {
        const char* name;
        Sint16 from;
        C button;
        int firstPicture; // Chi2R01 or Chi2L01
        int toRight, dx;  // x = posX + dx
    };
    const Case cases[] = {
        {"facing left, A turns it right", Facing_Left, C::A, 9, 1, 130},
        {"facing right, B turns it left", Facing_Right, C::B, 0, 0, -310},
    };
    // turnTimer 18: held from frame 1, the turn ends in frame 18. Let go in frame 4, the strike has
    // its midpoint in frame 18 with atkRetard 28, in frame 19 with 29.
    for (const Case& c : cases) {
        for (Uint16 atkRetard : {28, 29}) {
            const bool midpointInTheTurn = atkRetard == 28;
            SCOPED_TRACE(testing::Message() << c.name << ", midpoint in frame " << (midpointInTheTurn ? 18 : 19));
            driver.sounds.clear();
            _Knight k = duelKnight();
            k.facing = c.from;
            k.atkRetard = atkRetard;
            k.chi2Ready = 1;
            auto trace = drive(k, {press(1, c.button), release(4, c.button), press(1, C::Right), press(1, C::Up)}, 20);

            EXPECT_EQ(column(trace, &_Knight::turning), runs({{17, 1}, {3, 0}}));
            const auto slotActive = columnOf(trace, [](const _Knight& s) { return s.chi2Slot[0].active; });
            if (midpointInTheTurn) {
                EXPECT_EQ(column(trace, &_Knight::chi2Ready), runs({{20, 1}})) << "still armed";
                EXPECT_EQ(slotActive, runs({{20, 0}}));
                EXPECT_EQ(driver.soundCount(testSound(5)), 0);
                continue;
            }
            EXPECT_EQ(column(trace, &_Knight::chi2Ready), runs({{18, 1}, {2, 0}}));
            EXPECT_EQ(slotActive, runs({{18, 0}, {2, 1}}));
            const _Knight& launch = trace[19 - 1];
            EXPECT_EQ(launch.chi2Slot[0].frame, c.firstPicture);
            EXPECT_EQ(launch.chi2Slot[0].toRight, c.toRight);
            EXPECT_EQ(launch.chi2Slot[0].rect.x, launch.posX + c.dx);
            EXPECT_EQ(launch.chi2Slot[0].rect.y, 557 - launch.posY);
            EXPECT_NE(launch.posX, 320) << "the knight has ridden";
            EXPECT_EQ(driver.soundCount(testSound(5)), 1);
        }
    }
}

// A chi2 keeps the side it was started to while its knight turns away from it and rides on: its
// pictures stay those of that side, and it neither comes closer, as the chi does, nor changes sides.
TEST_F(ChiAttack, AChi2KeepsItsSideAndDistanceWhileItsKnightTurns) {
    struct Case {
        const char* name;
        Sint16 from, to;
        C button;
        int firstPicture, dx;
    };
    const Case cases[] = {
        {"started to the right, B turns the knight left", Facing_Right, Facing_Left, C::B, 9, 130},
        {"started to the left, A turns the knight right", Facing_Left, Facing_Right, C::A, 0, -310},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _Knight k = duelKnight();
        k.facing = c.from;
        k.AttackChi2(k, 0); // started at a midpoint; chi2CycleMax 5 runs it 49 frames
        auto trace = drive(k, {press(1, c.button), press(1, C::Right), press(1, C::Up)}, 30, true);

        EXPECT_EQ(column(trace, &_Knight::facing), runs({{17, c.from == Facing_Right ? Turning_Left : Turning_Right},
                                                         {13, c.to}}));
        EXPECT_EQ(columnOf(trace, [](const _Knight& s) { return s.chi2Slot[0].rect.x - s.posX; }), runs({{30, c.dx}}));
        EXPECT_EQ(columnOf(trace, [](const _Knight& s) { return s.chi2Slot[0].rect.y + s.posY; }), runs({{30, 557}}));
        for (const _Knight& s : trace) {
            EXPECT_GE(s.chi2Slot[0].frame, c.firstPicture);
            EXPECT_LE(s.chi2Slot[0].frame, c.firstPicture + 8);
        }
        EXPECT_EQ(trace.back().chi2Slot[0].active, 1);
        EXPECT_NE(trace.back().posX, 320) << "the knight has ridden";
    }
}
