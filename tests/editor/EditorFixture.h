// A knight filled by hand and the catalogue of the test program, for running the editor.
#pragma once

#include <cstring>

#include "content/Database.h"
#include "duel/Knight.h"
#include "support/TestSystem.h"

// Built once, after the system (its pictures are converted to the display format). The weapon
// kinds are those of the game: weapon 0 (no weapon) is of kind 0, the three lances of kind 1.
inline _Database& testDatabase() {
    testSystem();
    static _Database database;
    static const char* const weaponNames[] = {"Null", "Blue Lance", "Red Lance", "Dragon Gold Lance"};
    for (int i = 0; i < Weapon_Count; ++i) {
        database.weapon[i].weaponType = i == 0 ? 0 : 1;
        if (!database.weapon[i].name) database.weapon[i].name = weaponNames[i];
        if (!database.weapon[i].description) database.weapon[i].description = weaponNames[i];
    }
    return database;
}

// A lance knight (kind 1) carrying weapon 1, with every name set and small tuning values.
inline _Knight handKnight() {
    _Knight knight;
    std::memset(static_cast<void*>(&knight), 0, sizeof knight);
    knight.knightName = "Tavrin";
    knight.chiName = "LanceBlue";
    knight.chi2Name = "LanceBlue";
    knight.horseName = "Blue Horse";
    knight.weaponName = "Blue Lance";
    knight.weaponDescription = "Blue Lance";
    knight.knightIndex = 1;
    knight.weaponType = 1;
    knight.weaponIndex = 1;
    knight.facing = Facing_Right;
    knight.atkRetard = 7;
    knight.atkChiRetard = 8;
    knight.CastRetard = 9;
    knight.chi2Cdt = 3;
    knight.chi2CycleMax = 2;
    knight.chiLevelRetard = 20;
    knight.speed = 4;
    knight.backwardRetard = 1;
    knight.turnRetard = 2;
    knight.yRetard = 1;
    knight.turnTimer = 12;
    knight.brakeTimer = 10;
    knight.Attack = 5;
    knight.Defence = 6;
    return knight;
}
