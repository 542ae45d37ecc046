// The chi and chi2 effects: launched at an attack's midpoint, they stay beside their knight and
// follow it every frame; neither travels nor touches the other knight.
#include "duel/Knight.h"

#include "shell/Sound.h"

namespace {

constexpr int Chi_Pictures_Per_Level = 10; // five facing left, then five facing right
constexpr int Chi_Right_Offset = 5;
constexpr Uint16 Chi2_Right_First = 9;     // Chi2R01; Chi2L01 is 0
constexpr Uint16 Chi2_Loop_Length = 8;     // pictures 01..08 loop; 09 closes the effect

// Beside the knight on the side of the launch; while the knight faces the other way or turns, the
// chi sits 18 pixels closer and 4 pixels higher.
void placeChi(_Knight& k) {
    const bool facesLaunchSide = k.chiRight ? k.facing == Facing_Right : k.facing == Facing_Left;
    const int reach = facesLaunchSide ? 0 : 18;
    const int x = k.chiRight ? k.posX + 130 - reach : k.posX - 450 + reach;
    k.chiRect.x = Sint16(x);
    k.chiRect.y = Sint16((facesLaunchSide ? 548 : 544) - k.posY - k.bounce);
}

} // namespace

// Five pictures of the charged level, the last held until atkChiRetard + 6 frames have run. The
// launch uses the charge up; a launch asked for while a chi shows changes nothing and keeps it.
// The signed timer cannot count past its top, so a chi set to last longer ends there: wrapped
// round, it would start again with no level and no picture.
void _Knight::AttackChi(_Knight& k) {
    ++k.chiTimer;
    if (k.chiTimer == 1) {
        const int level = k.chiLevel;
        k.chiRight = k.facing == Facing_Right || k.facing == Turning_Right;
        k.chiFrame = Uint16(Chi_Pictures_Per_Level * (level - 1) + (k.chiRight ? Chi_Right_Offset : 0));
        playChunk(k.chiSound[level]);
        k.chiLevel = 0;
    }
    placeChi(k);
    if (k.chiTimer >= 2 && k.chiTimer <= 5) ++k.chiFrame;
    if (k.chiTimer > int(k.atkChiRetard) + 6 || k.chiTimer == Timer_Top) {
        k.chiActive = 0;
        k.chiTimer = 0;
    }
}

// Pictures 01..08 chi2CycleMax times, then 01..09 once: 8 * chi2CycleMax + 9 frames in all.
void _Knight::AttackChi2(_Knight& k, short s) {
    _Chi2_Slot& slot = k.chi2Slot[s];
    ++slot.timer;
    if (slot.timer == 1) {
        slot.active = 1;
        slot.cyclesLeft = k.chi2CycleMax;
        if (k.facing == Facing_Right) {
            slot.frame = Chi2_Right_First;
            slot.toRight = 1;
        } else if (k.facing == Facing_Left) {
            slot.frame = 0;
            slot.toRight = 0;
        }
        playChunk(k.chi2Sound);
    }
    slot.rect.x = Sint16(slot.toRight ? k.posX + 130 : k.posX - 310);
    slot.rect.y = Sint16(557 - k.posY);
    if (slot.timer > 1) ++slot.frame;
    if (slot.timer > Chi2_Loop_Length && slot.cyclesLeft > 0) { // a count below none loops no more
        slot.frame -= Chi2_Loop_Length;
        slot.timer -= Chi2_Loop_Length;
        --slot.cyclesLeft;
    }
    if (slot.timer > Chi2_Loop_Length + 1) {
        slot.active = 0;
        slot.timer = 0;
    }
}
