// The catalogue of knights, weapons, horses, chi and chi2 attacks: names, tuning values, pictures.
#pragma once

#include <SDL/SDL.h>

#include "content/SlotFiles.h"

struct _Knight_Data {
    const char* name;
    SDL_Surface* img[Knight_Slots]; // 0-3 faces, 4-28 poses
    Sint16 weaponType;              // 0 placeholder, 1 lance
    Uint16 chiLevelRetard;
    Uint16 atkRetard;
    Uint16 atkChiRetard;
    Uint16 CastRetard;
    Sint16 chi2Cdt;
    Sint16 chi2CycleMax;
};

struct _Weapon_Data {
    Sint16 weaponType; // 0 no weapon, 1 lance
    const char* name;
    const char* description;
    SDL_Surface* img[Weapon_Slots];
    SDL_Surface* icon;
    Sint16 Attack;
    Sint16 Defence;
};

// The six tuning values stand together in the knight's order: the loadout copies them as a block.
struct _Horse_Data {
    const char* name;
    SDL_Surface* img[Horse_Slots];
    Uint16 speed;
    Uint16 backwardRetard;
    Uint16 turnRetard;
    Uint16 yRetard;
    Uint16 turnTimer;
    Uint16 brakeTimer;
};

struct _Chi_Data {
    const char* name;
    SDL_Surface* img[Chi_Slots];
};

struct _Chi2_Data {
    const char* name;
    SDL_Surface* img[Chi2_Slots];
};

// Built once after the video mode is open (every picture is converted to the display format) and
// destroyed after the scene loop. It owns every picture; knights only borrow them. Nothing writes
// to it after construction.
struct _Database {
    _Knight_Data knight[Knight_Count];
    _Weapon_Data weapon[Weapon_Count];
    _Horse_Data horse[Horse_Count];
    _Chi_Data chi[Chi_Count];
    _Chi2_Data chi2[Chi2_Count];

    _Database();
    ~_Database();
    _Database(const _Database&) = delete;
    _Database& operator=(const _Database&) = delete;
};
