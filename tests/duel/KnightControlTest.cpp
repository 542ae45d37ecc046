// The knight's frame, driven with key scripts and compared frame by frame with traces worked out
// by hand from the rules of riding, turning, braking, charging, striking and casting.
#include <gtest/gtest.h>

#include "DuelFixture.h"

namespace {

using C = _Control;

using KnightControl = Duel_Test;

} // namespace

TEST_F(KnightControl, AOneFrameTapStrikesWithoutChi) {
    struct Case {
        const char* name;
        Sint16 facing;
        C button;
        std::vector<int> knightFrame;
    };
    // Raised once while held, struck at release, swung through at the midpoint (atkRetard / 2 left),
    // over after atkRetard + 1 frames counting the release.
    const Case cases[] = {
        {"A facing right", Facing_Right, C::A, {1, 10, 10, 10, 11, 11, 11, 0}},
        {"B facing left", Facing_Left, C::B, {6, 15, 15, 15, 16, 16, 16, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver.sounds.clear();
        _Knight k = duelKnight();
        k.facing = c.facing;
        auto trace = drive(k, {press(1, c.button), release(2, c.button)}, 8);
        EXPECT_EQ(column(trace, &_Knight::knightFrame), c.knightFrame);
        EXPECT_EQ(column(trace, &_Knight::facing), runs({{8, c.facing}}));
        EXPECT_EQ(column(trace, &_Knight::attacking), (std::vector<int>{0, 1, 1, 1, 1, 1, 0, 0}));
        EXPECT_EQ(column(trace, &_Knight::atkTimer), (std::vector<int>{0, 4, 3, 2, 1, 0, -1, -1}));
        EXPECT_EQ(column(trace, &_Knight::chiActive), runs({{8, 0}}));
        EXPECT_EQ(column(trace, &_Knight::chiTimer), runs({{8, 0}}));
        EXPECT_EQ(driver.sounds, (std::vector<const void*>{testSound(0)})) << "only the strike's sound, at release";
    }
}

TEST_F(KnightControl, HoldingChargesLevelsAndTheStrikeLaunchesThem) {
    struct Case {
        Uint16 chiLevelRetard;
        Sint16 facing;
        C button;
        int held;        // frames the button is held before its release
        int level;       // chi level when it is let go
        int chargeFrame; // rider picture in the last frame held
    };
    const Case cases[] = {
        {20, Facing_Right, C::A, 1, 0, 1},   {20, Facing_Right, C::A, 9, 0, 1},
        {20, Facing_Right, C::A, 10, 1, 1},  {20, Facing_Right, C::A, 30, 2, 2},
        {20, Facing_Right, C::A, 50, 3, 3},  {20, Facing_Right, C::A, 70, 4, 4},
        {20, Facing_Right, C::A, 200, 4, 4}, {4, Facing_Right, C::A, 2, 1, 1},
        {20, Facing_Left, C::B, 50, 3, 8},   {20, Facing_Left, C::B, 9, 0, 6},
        // Half of 1 is 0, which the step count never equals: the level cannot rise. Nor with 0.
        {1, Facing_Right, C::A, 50, 0, 1},   {0, Facing_Right, C::A, 50, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chiLevelRetard " << c.chiLevelRetard << ", facing " << c.facing
                                        << ", held " << c.held);
        driver.sounds.clear();
        _Knight k = duelKnight();
        k.chiLevelRetard = c.chiLevelRetard;
        k.facing = c.facing;
        const int releaseAt = c.held + 1;
        auto trace = drive(k, {press(1, c.button), release(releaseAt, c.button)}, releaseAt + 12);

        const _Knight& lastHeld = trace[c.held - 1];
        EXPECT_EQ(lastHeld.chiLevel, c.level);
        EXPECT_EQ(lastHeld.knightFrame, c.chargeFrame);
        EXPECT_EQ(lastHeld.chargeCount, c.held);
        EXPECT_EQ(trace[releaseAt - 1].chargeCount, 0);
        EXPECT_EQ(trace[releaseAt - 1].chiLevel, c.level) << "the level stays charged after the release";

        const _Knight& midpoint = trace[releaseAt + 2];
        std::vector<const void*> expected = {testSound(0)};
        if (c.level > 0) {
            expected.push_back(testSound(c.level));
            const int side = c.facing == Facing_Right ? 5 : 0;
            EXPECT_EQ(midpoint.chiTimer, 1);
            EXPECT_EQ(midpoint.chiFrame, 10 * (c.level - 1) + side);
            EXPECT_EQ(midpoint.chiRect.x, c.facing == Facing_Right ? 320 + 130 : 320 - 450);
        } else {
            EXPECT_EQ(midpoint.chiTimer, 0);
        }
        EXPECT_EQ(midpoint.chiLevel, 0) << "a launch uses the charge up";
        EXPECT_EQ(driver.sounds, expected);
    }
}

TEST_F(KnightControl, TurningWhileChargingStrikesBackwardsAndReleasesTheChiFromTheTurn) {
    struct Case {
        const char* name;
        Sint16 from, turning, to;
        std::vector<C> buttons; // pressed and let go together
        std::vector<int> horseFrame, knightFrame, chiFrame; // chiFrame: frames 5 to 11
        int chiX;
    };
    // turnTimer 18: thirds at 6 and 12 frames left. The rider turns while charging, then strikes
    // backwards from the release (LbAtk1..3 turning right, RbAtk1..3 turning left) and keeps the
    // last of them past the turn's end until the attack is over. The chi starts the frame after the
    // release, on the side the turn leads to, 18 pixels closer while the turn runs.
    const Case cases[] = {
        {"to the right with A", Facing_Left, Turning_Right, Facing_Right, {C::A},
         runs({{6, 14}, {6, 15}, {5, 16}, {4, 0}}), runs({{3, 20}, {3, 17}, {6, 18}, {8, 19}, {1, 0}}),
         {5, 6, 7, 8, 9, 9, 9}, 320 + 112},
        // Equal hold counters: A wins and the knight turns to face right.
        {"to the right with A and B pressed in the same frame", Facing_Left, Turning_Right, Facing_Right,
         {C::A, C::B}, runs({{6, 14}, {6, 15}, {5, 16}, {4, 0}}),
         runs({{3, 20}, {3, 17}, {6, 18}, {8, 19}, {1, 0}}), {5, 6, 7, 8, 9, 9, 9}, 320 + 112},
        {"to the left with B", Facing_Right, Turning_Left, Facing_Left, {C::B},
         runs({{6, 16}, {6, 15}, {5, 14}, {4, 7}}), runs({{3, 22}, {3, 12}, {6, 13}, {8, 14}, {1, 5}}),
         {0, 1, 2, 3, 4, 4, 4}, 320 - 432},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver.sounds.clear();
        _Knight k = duelKnight();
        k.facing = c.from;
        k.chiLevelRetard = 4; // level 1 after two frames, inside the turn
        k.atkRetard = 16;     // the attack outlasts the turn; its midpoint falls inside it
        k.chi2Ready = 1;
        std::vector<_Key_Change> script;
        for (C button : c.buttons) {
            script.push_back(press(1, button));
            script.push_back(release(4, button));
        }
        auto trace = drive(k, script, 21);

        EXPECT_EQ(column(trace, &_Knight::facing), runs({{17, c.turning}, {4, c.to}}));
        EXPECT_EQ(column(trace, &_Knight::horseTimer),
                  (std::vector<int>{17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0}));
        EXPECT_EQ(column(trace, &_Knight::horseFrame), c.horseFrame);
        EXPECT_EQ(column(trace, &_Knight::knightFrame), c.knightFrame);
        EXPECT_EQ(column(trace, &_Knight::chiLevel), runs({{1, 0}, {3, 1}, {17, 0}}));
        EXPECT_EQ(column(trace, &_Knight::chiTimer),
                  (std::vector<int>{0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(frames(column(trace, &_Knight::chiFrame), 5, 11), c.chiFrame);
        EXPECT_EQ(trace[4].chiRect.x, c.chiX);
        EXPECT_EQ(trace[4].chiRect.y, 544 - 360);
        EXPECT_EQ(driver.sounds, (std::vector<const void*>{testSound(0), testSound(1)}));
        // The midpoint fell inside the turn: the armed chi2 waits for a later strike.
        EXPECT_EQ(column(trace, &_Knight::chi2Ready), runs({{21, 1}}));
        EXPECT_EQ(trace.back().chi2Slot[0].active, 0);
    }
}

TEST_F(KnightControl, BHalfWayThroughATurnToTheRightTurnsBackAsLongAsTheTurnHadRun) {
    _Knight k = duelKnight();
    k.facing = Facing_Left;
    auto trace = drive(k, {press(1, C::A), press(10, C::B)}, 18);

    EXPECT_EQ(column(trace, &_Knight::facing), runs({{9, Turning_Right}, {8, Turning_Left}, {1, Facing_Left}}));
    // 9 left after nine frames; the reversal sets 18 - 9, and nine more frames end it.
    EXPECT_EQ(column(trace, &_Knight::horseTimer),
              (std::vector<int>{17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(column(trace, &_Knight::horseFrame), runs({{6, 14}, {6, 15}, {5, 14}, {1, 7}}));
    EXPECT_EQ(column(trace, &_Knight::knightFrame), runs({{6, 20}, {6, 21}, {5, 20}, {1, 5}}));
    EXPECT_EQ(column(trace, &_Knight::turning), runs({{17, 1}, {1, 0}}));
}

// The horse's three retards differ here, so a step slowed by the wrong one shows: riding away from
// the facing side loses backwardRetard (1), riding up or down yRetard (2), riding while turning
// turnRetard (3).
TEST_F(KnightControl, RidingStepsAndGaitByFacingAndDirection) {
    struct Case {
        const char* name;
        Sint16 facing;
        C key;
        Uint16 backwardRetard;
        int dx, dy;          // pixels per frame
        int gait[6];         // horse pictures of the six gait steps (moveCount 1, 8, 15, 22, 29, 36)
    };
    const Case cases[] = {
        {"right facing right", Facing_Right, C::Right, 1, 4, 0, {1, 2, 3, 4, 5, 6}},
        {"left facing right: slower, gait reversed", Facing_Right, C::Left, 1, -3, 0, {5, 4, 3, 2, 1, 6}},
        {"left facing left", Facing_Left, C::Left, 1, -4, 0, {8, 9, 10, 11, 12, 13}},
        {"right facing left: slower, gait reversed", Facing_Left, C::Right, 1, 3, 0, {12, 11, 10, 9, 8, 13}},
        {"backwardRetard above speed drifts the other way", Facing_Right, C::Left, 6, 2, 0, {5, 4, 3, 2, 1, 6}},
        {"up", Facing_Right, C::Up, 1, 0, 2, {1, 2, 3, 4, 5, 6}},
        {"down facing left", Facing_Left, C::Down, 1, 0, -2, {8, 9, 10, 11, 12, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _Knight k = duelKnight();
        k.facing = c.facing;
        k.backwardRetard = c.backwardRetard;
        k.yRetard = 2;
        k.turnRetard = 3;
        auto trace = drive(k, {press(1, c.key)}, 36);

        std::vector<int> x, y;
        for (int f = 1; f <= 36; ++f) {
            x.push_back(Uint16(320 + c.dx * f));
            y.push_back(Uint16(360 + c.dy * f));
        }
        EXPECT_EQ(column(trace, &_Knight::posX), x);
        EXPECT_EQ(column(trace, &_Knight::posY), y);
        EXPECT_EQ(column(trace, &_Knight::horseFrame),
                  runs({{7, c.gait[0]}, {7, c.gait[1]}, {7, c.gait[2]}, {7, c.gait[3]}, {7, c.gait[4]}, {1, c.gait[5]}}));
        // Raised for the seven frames after the second gait step, and again from the sixth.
        EXPECT_EQ(column(trace, &_Knight::bounce), runs({{7, 0}, {7, 4}, {21, 0}, {1, 4}}));
        const _Knight& last = trace.back();
        EXPECT_EQ(last.horseRect.x, Sint16(last.posX - 180));
        EXPECT_EQ(last.horseRect.y, Sint16(582 - last.posY));
        EXPECT_EQ(last.knightRect.y, Sint16(522 - last.posY - 4));
        EXPECT_EQ(last.weaponRect.y, last.knightRect.y);
        EXPECT_EQ(last.weaponRect.x, last.knightRect.x);
    }
}

TEST_F(KnightControl, WhileTurningTheHorseRidesSlowedByTurnRetardToEitherSide) {
    struct Case {
        const char* name;
        Sint16 turning;
        C key;
        int dx, dy;
        int horseAtEnd; // the picture of the frame the turn ends: the first riding one, not standing
    };
    // speed 4, backwardRetard 1, yRetard 2, turnRetard 3.
    const Case cases[] = {
        {"right, turning to the right", Turning_Right, C::Right, 1, 0, 1},
        {"left, turning to the right", Turning_Right, C::Left, -1, 0, 1},
        {"left, turning to the left", Turning_Left, C::Left, -1, 0, 8},
        {"right, turning to the left", Turning_Left, C::Right, 1, 0, 8},
        {"up while turning: yRetard", Turning_Left, C::Up, 0, 2, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _Knight k = duelKnight();
        k.yRetard = 2;
        k.turnRetard = 3;
        k.facing = c.turning;
        k.turning = 1;
        k.horseTimer = Sint16(k.turnTimer);
        auto trace = drive(k, {press(1, c.key)}, 18); // the turn runs 18 frames
        std::vector<int> x, y;
        for (int f = 1; f <= 18; ++f) {
            x.push_back(320 + c.dx * f);
            y.push_back(360 + c.dy * f);
        }
        EXPECT_EQ(column(trace, &_Knight::posX), x);
        EXPECT_EQ(column(trace, &_Knight::posY), y);
        EXPECT_EQ(column(trace, &_Knight::turning), runs({{17, 1}, {1, 0}}));
        EXPECT_EQ(trace.back().horseFrame, c.horseAtEnd);
    }
}

TEST_F(KnightControl, PositionsWrapAndTheKnightRidesOffTheEdges) {
    _Knight k = duelKnight();
    k.facing = Facing_Left;
    k.posX = 2;
    k.posY = 1;
    auto trace = drive(k, {press(1, C::Left), press(1, C::Down)}, 1);
    EXPECT_EQ(trace[0].posX, 65534);
    EXPECT_EQ(trace[0].posY, 65534);
    EXPECT_EQ(trace[0].horseRect.x, -182) << "two pixels left of 0 is drawn two pixels further left";
    EXPECT_EQ(trace[0].horseRect.y, 584);
    EXPECT_EQ(trace[0].knightRect.y, 524);
}

TEST_F(KnightControl, OfLeftAndRightTheLaterPressWins) {
    struct Case {
        const char* name;
        Sint16 facing;
        int rightAt, leftAt;
        std::vector<int> posX;
        std::vector<int> horseFrame;
    };
    const Case cases[] = {
        {"left pressed later rides left, gait reversed", Facing_Right, 1, 3,
         {324, 328, 325, 322, 319, 316, 313, 310}, runs({{7, 1}, {1, 6}})},
        {"right pressed later rides right", Facing_Right, 2, 1,
         {317, 321, 325, 329, 333, 337, 341, 345}, runs({{7, 5}, {1, 6}})},
        {"same frame: right wins, and facing left the gait runs forwards", Facing_Left, 1, 1,
         {323, 326, 329, 332, 335, 338, 341, 344}, runs({{7, 8}, {1, 9}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _Knight k = duelKnight();
        k.facing = c.facing;
        auto trace = drive(k, {press(c.rightAt, C::Right), press(c.leftAt, C::Left)}, 8);
        EXPECT_EQ(column(trace, &_Knight::posX), c.posX);
        EXPECT_EQ(column(trace, &_Knight::horseFrame), c.horseFrame);
    }
}

TEST_F(KnightControl, CHeldDownPlaysTheCastPoseOnce) {
    struct Case {
        Sint16 facing;
        std::vector<int> knightFrame;
    };
    // atkRetard 5 frames of RChi3, 5 of TurnR, CastRetard 20 of RAtk2; then rest while C stays down.
    // Facing left: LChi3, TurnL, LAtk2.
    const Case cases[] = {
        {Facing_Right, runs({{5, 3}, {5, 22}, {20, 11}, {11, 0}, {4, 3}})},
        {Facing_Left, runs({{5, 8}, {5, 20}, {20, 16}, {11, 5}, {4, 8}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        _Knight k = duelKnight();
        k.facing = c.facing;
        auto trace = drive(k, {press(1, C::C), release(41, C::C), press(42, C::C)}, 45);
        EXPECT_EQ(column(trace, &_Knight::knightFrame), c.knightFrame);
        EXPECT_EQ(column(trace, &_Knight::casting), runs({{30, 1}, {11, 0}, {4, 1}}));
        EXPECT_EQ(driver.sounds.size(), 0u) << "the cast launches nothing";
    }
}

TEST_F(KnightControl, ACastStartsOnlyFromAFreshCPressOfAKnightAtEase) {
    struct Case {
        const char* name;
        std::vector<_Key_Change> script;
        int cFrame;
        bool turning;
        int casting;
    };
    const Case cases[] = {
        {"at rest", {press(1, C::C)}, 1, false, 1},
        {"while A charges", {press(1, C::A), press(2, C::C)}, 2, false, 0},
        {"during an attack", {press(1, C::A), release(2, C::A), press(4, C::C)}, 4, false, 0},
        {"during a turn", {press(1, C::C)}, 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _Knight k = duelKnight();
        if (c.turning) {
            k.facing = Turning_Left;
            k.turning = 1;
            k.horseTimer = 10;
        }
        auto trace = drive(k, c.script, c.cFrame);
        EXPECT_EQ(trace.back().casting, c.casting);
    }
}

TEST_F(KnightControl, QuickTapsArmChi2) {
    struct Case {
        const char* name;
        Sint16 chi2Cdt;
        int count, spacing;
        int armedAt; // frame in which chi2Ready is first set; 0 for never
    };
    // Taps from frame 10 on, each a press and a release one frame later.
    const Case cases[] = {
        {"twelve, two frames apart, arm at the twelfth", 10, 12, 2, 32},
        {"eleven are not enough", 10, 11, 2, 0},
        {"seven frames apart still count", 10, 12, 7, 87},
        {"eight frames apart start the count again", 10, 12, 8, 0},
        {"chi2Cdt 0: two taps", 0, 2, 2, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _Knight k = duelKnight();
        k.chi2Cdt = c.chi2Cdt;
        const int lastPress = 10 + (c.count - 1) * c.spacing;
        auto trace = drive(k, taps(10, c.count, c.spacing, C::A), lastPress + 1);
        const std::vector<int> ready = column(trace, &_Knight::chi2Ready);
        int armedAt = 0;
        for (size_t f = 0; f < ready.size() && !armedAt; ++f) {
            if (ready[f]) armedAt = int(f) + 1;
        }
        EXPECT_EQ(armedAt, c.armedAt);
        if (armedAt) {
            EXPECT_EQ(trace[armedAt - 1].tapCount, 0);
        }
    }
}

TEST_F(KnightControl, ArmedChi2StartsAtTheNextStrikesMidpoint) {
    _Knight k = duelKnight();
    std::vector<_Key_Change> script = taps(10, 12, 2, C::A);
    script.push_back(press(40, C::A));
    script.push_back(release(41, C::A));
    auto trace = drive(k, script, 44);

    // The taps' own strikes have their midpoints at frames 14, 22 and 30, before the arming at 32.
    EXPECT_EQ(frames(column(trace, &_Knight::chi2Ready), 31, 44), runs({{1, 0}, {12, 1}, {1, 0}}));
    EXPECT_EQ(columnOf(trace, [](const _Knight& s) { return s.chi2Slot[0].active; }), runs({{43, 0}, {1, 1}}));
    const _Chi2_Slot& slot = trace.back().chi2Slot[0];
    EXPECT_EQ(slot.frame, 9) << "Chi2R01";
    EXPECT_EQ(slot.toRight, 1);
    EXPECT_EQ(slot.rect.x, 320 + 130);
    EXPECT_EQ(slot.rect.y, 557 - 360);
    EXPECT_EQ(driver.soundCount(testSound(5)), 1);
    EXPECT_EQ(driver.soundCount(testSound(0)), 4) << "strikes released at frames 11, 19, 27 and 41";
}

TEST_F(KnightControl, AtkRetardZeroStrikesLaunchesAndEndsInTheFrameOfRelease) {
    _Knight k = duelKnight();
    k.atkRetard = 0;
    k.chiLevel = 2; // charged earlier
    k.chi2Ready = 1;
    auto trace = drive(k, {press(1, C::A), release(2, C::A)}, 3);
    EXPECT_EQ(column(trace, &_Knight::knightFrame), (std::vector<int>{1, 11, 0}));
    EXPECT_EQ(column(trace, &_Knight::attacking), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(column(trace, &_Knight::chiTimer), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(trace[1].chiFrame, 15) << "ChiR201";
    EXPECT_EQ(trace[1].chi2Slot[0].active, 1);
    EXPECT_EQ(trace[1].chi2Ready, 0);
    EXPECT_EQ(driver.sounds, (std::vector<const void*>{testSound(0), testSound(5), testSound(2)}));
}

TEST_F(KnightControl, BrakingShowsTheStopPicturesWithTheRiderRaised) {
    struct Case {
        Sint16 facing;
        C key;
        int stop2, stop1, standing;
    };
    const Case cases[] = {{Facing_Right, C::Right, 18, 17, 0}, {Facing_Left, C::Left, 20, 19, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        _Knight k = duelKnight();
        k.facing = c.facing;
        auto trace = drive(k, {press(1, c.key), release(11, c.key)}, 23);
        // brakeTimer 12: Rstop02 until 6 are left, Rstop01 until 0, standing the frame after.
        EXPECT_EQ(frames(column(trace, &_Knight::horseFrame), 11, 23),
                  runs({{5, c.stop2}, {7, c.stop1}, {1, c.standing}}));
        EXPECT_EQ(frames(column(trace, &_Knight::horseTimer), 11, 22),
                  (std::vector<int>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
        EXPECT_EQ(frames(column(trace, &_Knight::braking), 11, 23), runs({{11, 1}, {2, 0}}));
        EXPECT_EQ(frames(column(trace, &_Knight::bounce), 11, 23), runs({{11, 4}, {2, 0}}));
        EXPECT_EQ(frames(columnOf(trace, [](const _Knight& s) { return s.knightRect.y; }), 11, 23),
                  runs({{11, 522 - 360 - 4}, {2, 522 - 360}}));
    }
}

// Braking shares its count with turning: a turn begun while braking, or a brakeTimer of 0, takes
// the count past 0 without the brake's own step meeting it. Braking still ends.
TEST_F(KnightControl, BrakingAlwaysEnds) {
    struct Case {
        const char* name;
        Uint16 brakeTimer;
        std::vector<_Key_Change> script;
        std::vector<int> braking, bounce, horseFrame;
    };
    const Case cases[] = {
        {"brakeTimer 0", 0, {press(1, C::Right), release(4, C::Right)},
         runs({{6, 0}}), runs({{6, 0}}), {1, 1, 1, 18, 0, 0}},
        {"a turn begun while braking", 12, {press(1, C::Right), release(6, C::Right), press(7, C::B)},
         runs({{5, 0}, {10, 1}, {5, 0}}), runs({{5, 0}, {10, 4}, {5, 0}}),
         runs({{5, 1}, {1, 18}, {3, 16}, {3, 15}, {2, 14}, {6, 7}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _Knight k = duelKnight();
        k.brakeTimer = c.brakeTimer;
        const int frameCount = int(c.braking.size());
        auto trace = drive(k, c.script, frameCount);
        EXPECT_EQ(column(trace, &_Knight::braking), c.braking);
        EXPECT_EQ(column(trace, &_Knight::bounce), c.bounce);
        EXPECT_EQ(column(trace, &_Knight::horseFrame), c.horseFrame);
    }
}
