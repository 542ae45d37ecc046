// The editor may change any tuning value or entry of a knight at any moment: mid-brake, with a chi
// showing, mid-turn. What the player set stays as set; the knight's running state must still index
// its pictures and come to an end.
#include <gtest/gtest.h>

#include "DuelFixture.h"
#include "duel/Loadout.h"
#include "editor/EditorFixture.h"

namespace {

using C = _Control;
class EditedMidPlay : public Duel_Test {};

} // namespace

// Ride, let go, ride again before the brake's half step (which then takes Rrun01 back to RNorm),
// then shorten the brake so that its half comes round once more while the horse stands at RNorm.
TEST_F(EditedMidPlay, ABrakeShortenedMidwayKeepsTheHorseOnItsPictures) {
    _Knight k = duelKnight(); // brakeTimer 12
    const std::vector<_Key_Change> script = {press(1, C::Right), release(11, C::Right), press(13, C::Right)};
    auto trace = drive(k, script, 16);
    ASSERT_EQ(trace.back().braking, 1);
    ASSERT_EQ(trace.back().horseFrame, 0) << "the half step took Rrun01 to RNorm";
    k.brakeTimer = 8; // its half, 4, is still ahead of the count (6)
    trace = drive(k, {}, 30);
    for (size_t f = 0; f < trace.size(); ++f) EXPECT_LE(trace[f].horseFrame, 20) << "frame " << f + 17;
    EXPECT_EQ(trace.back().braking, 0);
    EXPECT_EQ(trace.back().brakeTimer, 8) << "the value set stays";
}

// A chi lasts atkChiRetard + 6 frames, but its timer is signed 16-bit: set near the top, the chi
// must still end, without the timer wrapping round and starting a chi of level 0.
TEST_F(EditedMidPlay, AChiSetToLastLongerThanItsTimerCanCountStillEnds) {
    for (Uint16 length : {Uint16(32760), Uint16(32761), Uint16(65535)}) {
        SCOPED_TRACE(length);
        _Knight k = duelKnight();
        k.atkChiRetard = length;
        k.chiLevel = 2;
        k.chiActive = 1;
        int framesShown = 0;
        for (int frame = 0; frame < 70000 && (k.chiActive || k.chiTimer != 0); ++frame) {
            k.Key_Action(k);
            if (k.chiTimer == 0) break;
            ++framesShown;
            ASSERT_GT(k.chiTimer, 0) << "frame " << frame;
            ASSERT_LT(k.chiFrame, 40) << "frame " << frame;
        }
        EXPECT_EQ(k.chiActive, 0);
        EXPECT_EQ(k.chiTimer, 0);
        EXPECT_EQ(framesShown, std::min(int(length) + 6, 32766)) << "the timer stops short of its top";
        EXPECT_EQ(k.atkChiRetard, length) << "the value set stays";
        EXPECT_EQ(driver.soundCount(testSound(0)), 0) << "no second chi of level 0";
    }
}

// The knight change sets the knight facing right; it ends a running turn with it, or the horse
// would stay on its turn picture and the knight ride on at turning speed until B is pressed.
TEST_F(EditedMidPlay, ChangingTheKnightMidTurnEndsTheTurn) {
    _Database& database = testDatabase();
    for (Sint16 turningTo : {Turning_Left, Turning_Right}) {
        SCOPED_TRACE(turningTo);
        _Knight k = duelKnight();
        k.facing = turningTo == Turning_Left ? Facing_Right : Facing_Left;
        const C button = turningTo == Turning_Left ? C::B : C::A;
        drive(k, {press(1, button), release(2, button)}, 4);
        ASSERT_EQ(k.turning, 1);
        IniKnight(2, k, database);
        EXPECT_EQ(k.facing, Facing_Right);
        EXPECT_EQ(k.turning, 0);
        // The brake ends while riding on, and the gait runs again.
        auto trace = drive(k, {press(1, C::Right)}, 20);
        EXPECT_EQ(trace[7].posX - trace[6].posX, k.speed) << "full speed, not turning speed";
        EXPECT_GE(trace.back().horseFrame, 1);
        EXPECT_LE(trace.back().horseFrame, 6) << "riding right shows Rrun01..Rrun06";
    }
}

// The cast pose lasts CastRetard + 2 atkRetard frames, which the editor can set past what the
// signed cast timer counts; the pose must still end, or the knight could never strike again.
TEST_F(EditedMidPlay, ACastSetToLastLongerThanItsTimerCanCountStillEnds) {
    for (Uint16 castRetard : {Uint16(32750), Uint16(65535)}) {
        SCOPED_TRACE(castRetard);
        _Knight k = duelKnight(); // atkRetard 5
        k.CastRetard = castRetard;
        drive(k, {press(1, C::C), release(2, C::C)}, 2);
        ASSERT_EQ(k.casting, 1);
        int frames = 2;
        while (k.casting && frames < 70000) {
            k.Key_Action(k);
            ++frames;
            ASSERT_GE(k.castTimer, 0) << "frame " << frames;
        }
        EXPECT_EQ(k.casting, 0);
        EXPECT_EQ(frames, std::min(int(castRetard) + 2 * 5 + 1, 32767));
        EXPECT_EQ(k.knightFrame, 0) << "back at rest";
        EXPECT_EQ(k.CastRetard, castRetard) << "the value set stays";
    }
}

// chi2CycleMax is signed and the editor lowers it below 0; a slot with loops below none runs its
// nine pictures once, instead of counting its loops down round the whole 16-bit range.
TEST_F(EditedMidPlay, AChi2WithLoopsBelowNoneRunsItsPicturesOnce) {
    _Knight k = duelKnight();
    k.chi2CycleMax = -1;
    k.chi2Ready = 1;
    auto trace = drive(k, {press(1, C::A), release(2, C::A)}, 20, true);
    const std::vector<int> active = columnOf(trace, [](const _Knight& s) { return s.chi2Slot[0].active; });
    EXPECT_EQ(active, runs({{4, 0}, {8, 1}, {8, 0}})) << "from the strike's midpoint, drawn 9 frames";
    for (const _Knight& s : trace) {
        if (s.chi2Slot[0].active) {
            EXPECT_LT(s.chi2Slot[0].frame, 18);
        }
    }
    EXPECT_EQ(k.chi2CycleMax, -1) << "the value set stays";
}
