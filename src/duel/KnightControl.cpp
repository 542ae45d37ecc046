// The knight's frame: riding, turning, braking, charging, striking and the cast pose, read from the
// player's key state. Positions and speeds are unsigned 16-bit and wrap; timers compare as signed.
#include "duel/Knight.h"
#include "input/Controls.h"

#include "shell/Sound.h"

namespace {

// Rider and horse pictures (indices into knightImage / horseImage).
enum : Uint16 {
    Rider_Rest_Right = 0, Rider_Charge_Right = 1, Rider_Cast_Right = 3,
    Rider_Rest_Left = 5, Rider_Charge_Left = 6, Rider_Cast_Left = 8,
    Rider_Strike_Right = 10, Rider_Follow_Right = 11, Rider_Back_Right = 12,
    Rider_Strike_Left = 15, Rider_Follow_Left = 16, Rider_Back_Left = 17,
    Rider_Turn_Left = 20, Rider_Turn_Middle = 21, Rider_Turn_Right = 22,
};
enum : Uint16 {
    Horse_Stand_Right = 0, Horse_Run_Right_First = 1, Horse_Run_Right_Last = 6,
    Horse_Stand_Left = 7, Horse_Run_Left_First = 8, Horse_Run_Left_Last = 13,
    Horse_Turn_Left = 14, Horse_Turn_Middle = 15, Horse_Turn_Right = 16,
    Horse_Stop_Right = 18, Horse_Stop_Left = 20, // the second stop picture; the first is one less
};

constexpr int Gait_Period = 7;       // frames per gait picture
constexpr Uint16 Bounce_Height = 4;  // pixels the rider is raised on every fourth gait step
constexpr int Tap_Window = 8;        // a tap counts when it follows the one before within 7 frames

bool facesRight(const _Knight& k) { return k.facing == Facing_Right; }

// Button A turns the knight to face right, button B to face left; a turn half done runs back the
// way it came, taking as long as the part already ridden.
void turnTowards(_Knight& k, bool toRight) {
    const Sint16 settled = toRight ? Facing_Left : Facing_Right;      // faces away: start a turn
    const Sint16 opposite = toRight ? Turning_Left : Turning_Right;   // turning away: reverse it
    const Sint16 target = toRight ? Turning_Right : Turning_Left;
    if (k.facing == settled) {
        k.horseTimer = Sint16(k.turnTimer);
        k.turning = 1;
        k.facing = target;
    } else if (k.facing == opposite) {
        k.horseTimer = Sint16(k.turnTimer - k.horseTimer);
        k.facing = target;
    }
}

void steerTurn(_Knight& k) {
    const _Key_State& key = k.key;
    if (key.btnA && key.btnB) turnTowards(k, !(key.btnAHold > key.btnBHold)); // later press wins
    else if (key.btnA) turnTowards(k, true);
    else if (key.btnB) turnTowards(k, false);
}

void startCast(_Knight& k) {
    const _Key_State& key = k.key;
    if (!key.btnC || key.btnCHold != 1) return; // a held button does not repeat the cast
    if (k.casting || k.attacking || key.btnA || key.btnB) return;
    if (k.facing != Facing_Right && k.facing != Facing_Left) return;
    k.casting = 1;
    k.castTimer = 0;
    k.knightFrame = facesRight(k) ? Rider_Cast_Right : Rider_Cast_Left;
}

// Step to the side the knight faces at full speed, away from it slowed by backwardRetard, and
// while turning slowed by turnRetard. The step is 16-bit: a retard larger than the speed wraps
// it, so the knight then drifts the other way.
Uint16 sideStep(const _Knight& k, bool toRight) {
    if (k.turning) return Uint16(k.speed - k.turnRetard);
    const bool away = toRight ? k.facing == Facing_Left : k.facing == Facing_Right;
    return away ? Uint16(k.speed - k.backwardRetard) : k.speed;
}

// Of two opposite keys held together the one pressed later (the smaller count) wins; pressed in
// the same frame, right and up win.
void ride(_Knight& k) {
    const _Key_State& key = k.key;
    if (key.left || key.right) {
        const bool toRight = key.left && key.right ? !(key.rightHold > key.leftHold) : bool(key.right);
        const Uint16 d = sideStep(k, toRight);
        k.posX = toRight ? Uint16(k.posX + d) : Uint16(k.posX - d);
    }
    if (key.up || key.down) {
        const bool upward = key.up && key.down ? !(key.upHold > key.downHold) : bool(key.up);
        const Uint16 e = Uint16(k.speed - k.yRetard);
        k.posY = upward ? Uint16(k.posY + e) : Uint16(k.posY - e);
    }
}

// One gait picture every seven frames of riding, in reverse while riding away from the facing
// side; the rider bobs up for the seven frames after every fourth step.
void stepGait(_Knight& k) {
    const _Key_State& key = k.key;
    const bool forward = facesRight(k) ? (!key.left || (key.right && key.rightHold <= key.leftHold))
                                       : (!key.right || (key.left && key.rightHold >= key.leftHold));
    const Uint16 first = facesRight(k) ? Horse_Run_Right_First : Horse_Run_Left_First;
    const Uint16 last = facesRight(k) ? Horse_Run_Right_Last : Horse_Run_Left_Last;
    if (k.moveCount == 1) k.horseFrame = last;
    k.horseFrame = forward ? Uint16(k.horseFrame + 1) : Uint16(k.horseFrame - 1);
    k.bounce = k.moveCount % 4 == 0 ? Bounce_Height : 0;
    if (k.horseFrame > last) k.horseFrame = first;
    if (k.horseFrame < first) k.horseFrame = last;
}

void gait(_Knight& k) {
    const _Key_State& key = k.key;
    if (key.left || key.right || key.up || key.down) {
        ++k.moveCount;
        if (k.moveCount % Gait_Period == 1 && !k.turning) {
            if (k.facing == Facing_Right || k.facing == Facing_Left) stepGait(k);
        }
        return;
    }
    if (k.moveCount != 0 && !k.turning) {
        k.horseTimer = Sint16(k.brakeTimer);
        k.braking = 1;
        k.horseFrame = facesRight(k) ? Horse_Stop_Right : Horse_Stop_Left;
        k.bounce = Bounce_Height;
    }
    k.moveCount = 0;
    if (!k.turning && !k.braking) k.horseFrame = facesRight(k) ? Horse_Stand_Right : Horse_Stand_Left;
}

// More than chi2Cdt presses of A or B, each within seven frames of the one before, arm chi2.
void countTaps(_Knight& k) {
    ++k.frameCount;
    if (k.key.btnAHold == 1 || k.key.btnBHold == 1) {
        if (k.frameCount < k.lastTapFrame + Tap_Window) ++k.tapCount;
        else k.tapCount = 0;
        k.lastTapFrame = k.frameCount;
    }
    if (k.frameCount > k.lastTapFrame + Tap_Window) k.tapCount = 0;
    if (k.tapCount > k.chi2Cdt) {
        k.chi2Ready = 1;
        k.tapCount = 0;
    }
}

// The armed chi2 takes the first idle slot; with all four busy it stays armed for a later strike.
void launchChi2(_Knight& k) {
    if (!k.chi2Ready) return;
    for (short s = 0; s < Chi2_Slot_Count; ++s) {
        if (!k.chi2Slot[s].active) {
            k.AttackChi2(k, s);
            k.chi2Ready = 0;
            return;
        }
    }
}

// An attack runs atkRetard + 1 frames from the release; its midpoint, outside a turn, swings the
// weapon through and launches the charged chi and an armed chi2.
void attack(_Knight& k) {
    if (k.atkTimer == int(k.atkRetard)) playChunk(k.chiSound[0]);
    if (k.atkTimer == int(k.atkRetard / 2) && !k.turning) {
        k.knightFrame = facesRight(k) ? Rider_Follow_Right : Rider_Follow_Left;
        if (k.chiLevel != 0) k.chiActive = 1;
        launchChi2(k);
    }
    if (k.atkTimer == 0) k.attacking = 0;
    --k.atkTimer;
}

// The pose runs CastRetard + 2 atkRetard frames, which the editor can set past what the signed
// timer counts: the cast then ends when the timer reaches its top instead of wrapping round and
// holding the knight in the pose for good.
void cast(_Knight& k) {
    ++k.castTimer;
    const bool atTop = k.castTimer == Timer_Top;
    const bool left = k.facing == Facing_Left;
    const int phase = k.atkRetard;
    if (k.castTimer > phase) {
        k.knightFrame = left ? Rider_Turn_Left : Rider_Turn_Right;
        if (k.castTimer > 2 * phase) {
            k.knightFrame = left ? Rider_Follow_Left : Rider_Follow_Right;
            if (k.castTimer > int(k.CastRetard) + 2 * phase || atTop) {
                k.casting = 0;
                k.knightFrame = left ? Rider_Rest_Left : Rider_Rest_Right;
            }
        }
    }
}

// Braking shares horseTimer with turning. A turn begun during braking counts the timer down as
// well and can carry it past 0, and a brakeTimer of 0 starts below it: braking ends whenever its
// count has reached 0 or gone past it, so it can never hang on with the rider raised.
// The half step takes Rstop02 to Rstop01 (Lstop02 to Lstop01). Ridden again mid-brake the horse
// may stand on RNorm by then, and a brakeTimer lowered in the editor can bring the half round once
// more: the step never goes below the first picture.
void brake(_Knight& k) {
    --k.horseTimer;
    if (k.horseTimer == int(k.brakeTimer / 2) && k.horseFrame > 0) --k.horseFrame;
    if (k.horseTimer <= 0) {
        k.braking = 0;
        k.bounce = 0;
    }
}

// The three pictures of a turn, shown over the thirds of turnTimer, and where it ends.
struct _Turn_Pictures {
    Uint16 horse[3];
    Uint16 rider[3];
    Uint16 striking[3];  // the rider strikes backwards while an attack runs
    Sint16 ends;         // facing at the end
    Uint16 standing, riding, rest;
};
constexpr _Turn_Pictures Turn_To_Right = {{Horse_Turn_Left, Horse_Turn_Middle, Horse_Turn_Right},
                                          {Rider_Turn_Left, Rider_Turn_Middle, Rider_Turn_Right},
                                          {Rider_Back_Left, Rider_Back_Left + 1, Rider_Back_Left + 2},
                                          Facing_Right, Horse_Stand_Right, Horse_Run_Right_First, Rider_Rest_Right};
constexpr _Turn_Pictures Turn_To_Left = {{Horse_Turn_Right, Horse_Turn_Middle, Horse_Turn_Left},
                                         {Rider_Turn_Right, Rider_Turn_Middle, Rider_Turn_Left},
                                         {Rider_Back_Right, Rider_Back_Right + 1, Rider_Back_Right + 2},
                                         Facing_Left, Horse_Stand_Left, Horse_Run_Left_First, Rider_Rest_Left};

void showTurn(_Knight& k, const _Turn_Pictures& turn) {
    const int whole = k.turnTimer;
    const int third = whole / 3;
    const int t = k.horseTimer;
    int shown = -1;
    if (t < whole) shown = 0;
    if (t < 2 * third) shown = 1;
    if (t < third) shown = 2;
    if (shown >= 0) {
        k.horseFrame = turn.horse[shown];
        k.knightFrame = k.attacking ? turn.striking[shown] : turn.rider[shown];
    }
    if (t <= 0) {
        k.turning = 0;
        k.facing = turn.ends;
        k.horseFrame = k.moveCount == 0 ? turn.standing : turn.riding;
        if (!k.attacking) k.knightFrame = turn.rest;
    }
}

// With an attack running, the charged chi is released from the turn.
void turn(_Knight& k) {
    --k.horseTimer;
    if (k.attacking && k.chiLevel != 0) k.chiActive = 1;
    if (k.facing == Turning_Right) showTurn(k, Turn_To_Right);
    if (k.facing == Turning_Left) showTurn(k, Turn_To_Left);
}

// The horse picture's top is 582 - posY; rider and weapon stand 60 pixels higher, raised by bounce.
// Screen coordinates are the 16-bit positions taken as signed, so a wrapped position lies off screen.
void place(_Knight& k) {
    const Sint16 x = Sint16(k.posX - 180);
    k.horseRect.x = x;
    k.horseRect.y = Sint16(582 - k.posY);
    k.knightRect.x = k.weaponRect.x = x;
    k.knightRect.y = k.weaponRect.y = Sint16(522 - k.posY - k.bounce);
}

} // namespace

void _Knight::Key_Action(_Knight& k) {
    advanceHoldCounters(k.key);
    if (!k.attacking && !k.casting) steerTurn(k);
    startCast(k);
    ride(k);
    gait(k);
    if (!k.turning && !k.attacking && !k.charging && !k.casting)
        k.knightFrame = facesRight(k) ? Rider_Rest_Right : Rider_Rest_Left;
    if (!k.casting && !k.attacking) FunctionAB(k);
    countTaps(k);
    if (k.attacking) attack(k);
    if (k.chiActive) k.AttackChi(k);
    if (k.casting) cast(k);
    if (k.braking) brake(k);
    if (k.turning) turn(k);
    place(k);
}

// Holding A or B charges chi, one level every chiLevelRetard frames from half of it on, up to 4;
// letting go strikes. The level stays charged until a chi launch uses it.
void _Knight::FunctionAB(_Knight& k) {
    if (k.key.btnA || k.key.btnB) {
        k.charging = 1;
        ++k.chargeStep;
        ++k.chargeCount;
        if (k.chargeStep == int(k.chiLevelRetard / 2) && k.chiLevel <= 3) ++k.chiLevel;
        if (k.chargeStep == int(k.chiLevelRetard)) k.chargeStep = 0;
        // The rider lifts the weapon one picture a frame up to the charged level; a turn draws its own.
        if (k.facing == Facing_Right) {
            if (k.chiLevel == 0) k.knightFrame = Rider_Charge_Right;
            if (k.chiLevel > int(k.knightFrame)) ++k.knightFrame;
        } else if (k.facing == Facing_Left) {
            if (k.chiLevel == 0) k.knightFrame = Rider_Charge_Left;
            if (k.chiLevel > int(k.knightFrame) - int(Rider_Rest_Left)) ++k.knightFrame;
        }
        return;
    }
    if (k.chargeCount != 0) {
        k.attacking = 1;
        k.atkTimer = Sint16(k.atkRetard);
        if (!k.turning) k.knightFrame = facesRight(k) ? Rider_Strike_Right : Rider_Strike_Left;
    }
    k.chargeCount = 0;
    k.chargeStep = 0;
    k.charging = 0;
}
