// One fighter of the duel: rider, horse, weapon, chi and chi2, their pictures and tuning values,
// the player's controller and every piece of per-frame state the control logic keeps.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include "shell/KeyState.h"

struct _Database;

// Facing values.
constexpr Sint16 Facing_Right = 6;
constexpr Sint16 Facing_Left = 4;
constexpr Sint16 Turning_Right = 51;
constexpr Sint16 Turning_Left = 52;

constexpr int Chi2_Slot_Count = 4;

// The highest count of the signed 16-bit timers; a timed state still running there ends.
constexpr Sint16 Timer_Top = 32767;

// One chi2 effect. All four slots show the pictures of the knight's chi2 entry.
struct _Chi2_Slot {
    Uint8 active;
    SDL_Surface* image[18]; // 0..8 facing left, 9..17 facing right
    SDL_Rect rect;
    Uint16 timer;           // frames since the slot started; 0 when idle
    Uint16 frame;
    Sint16 cyclesLeft;
    Uint8 toRight;
};

// A plain value, zero-filled by its owner before IniHero01. Pictures and names are borrowed from
// the catalogue, which outlives every knight. Positions are pixels, timers frames; posX and posY
// are 16-bit and wrap, so a knight may ride off any edge.
struct _Knight {
    SDL_Surface* faceImage[4];
    SDL_Surface* knightImage[25];
    SDL_Rect knightRect;
    Uint16 knightFrame;
    Uint16 faceFrame;
    Sint16 knightIndex;
    const char* knightName;
    Uint16 weaponType;
    Uint16 posX;
    Uint16 posY;          // grows up the screen: the horse is drawn at screen y 582 - posY
    Sint16 facing;
    Uint8 charging;
    Uint8 attacking;
    Uint8 chiActive;
    Uint8 chi2Ready;
    Uint8 casting;
    Uint8 chiRight;
    Sint16 chiLevel;
    Sint16 chargeStep;
    Sint16 atkTimer;
    Sint16 chiTimer;
    Sint16 castTimer;
    Uint16 atkRetard;
    Uint16 atkChiRetard;
    Uint16 CastRetard;
    Uint16 chiLevelRetard;
    Uint32 frameCount;
    Uint32 lastTapFrame;
    Sint16 tapCount;
    Sint16 chi2Cdt;
    Sint16 chi2CycleMax;
    Sint16 chi2Index;
    const char* chi2Name;
    Sint16 horseIndex;
    const char* horseName;
    SDL_Surface* horseImage[21];
    SDL_Rect horseRect;
    Uint16 horseFrame;
    Uint16 speed;
    Uint16 backwardRetard;
    Uint16 turnRetard;
    Uint16 yRetard;
    Uint16 turnTimer;
    Uint16 brakeTimer;
    Sint16 horseTimer;    // shared by turning and braking
    Uint8 braking;
    Uint8 turning;
    Uint16 bounce;
    Sint16 weaponIndex;
    const char* weaponName;
    const char* weaponDescription;
    SDL_Surface* weaponImage[25];
    SDL_Surface* weaponIcon;
    SDL_Rect weaponRect;
    Sint16 Attack;
    Sint16 Defence;
    Sint16 chiIndex;
    const char* chiName;
    SDL_Surface* chiImage[40];
    SDL_Rect chiRect;
    Uint16 chiFrame;
    _Chi2_Slot chi2Slot[Chi2_Slot_Count];
    Sint16 opMenu;        // parameter editor page
    Sint16 opItem;        // parameter editor line
    Mix_Chunk* chiSound[5];
    Mix_Chunk* chi2Sound;
    _Key_State key;
    Uint16 moveCount;
    Uint16 chargeCount;

    // One frame of control for `knight` (the arena passes the knight itself).
    void Key_Action(_Knight& knight);
    // Buttons A and B: charging and the start of an attack.
    void FunctionAB(_Knight& knight);
    // One frame of the chi effect; the first call after chiActive is set starts it.
    void AttackChi(_Knight& knight);
    // One frame of chi2 slot `slot`; a call on an idle slot starts it.
    void AttackChi2(_Knight& knight, short slot);
};
