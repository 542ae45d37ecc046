// The catalogue's entries with their names and tuning values, and the loading and releasing of
// every catalogue picture.
#include "content/Database.h"

#include <cstring>

#include "shell/ImageLoader.h"

namespace {

struct _Knight_Entry {
    const char* name;
    Sint16 weaponType;
    Uint16 atkRetard, atkChiRetard, CastRetard;
    Sint16 chi2Cdt, chi2CycleMax;
    Uint16 chiLevelRetard;
};

// Knight 0 is the placeholder: it can carry only the empty weapon.
const _Knight_Entry Knight_Entries[Knight_Count] = {
    {"Null", 0, 5, 1, 20, 10, 5, 20},
    {"Tavrin", 1, 5, 1, 20, 10, 5, 20},
    {"TavrinRed", 1, 3, 3, 12, 5, 8, 10},
    {"Gorlan", 1, 1, 5, 24, 6, 10, 5},
};

struct _Weapon_Entry {
    const char* name;
    const char* description;
    Sint16 weaponType;
};

const _Weapon_Entry Weapon_Entries[Weapon_Count] = {
    {"Null", "No Weapon", 0},
    {"Blue Lance", "zzz", 1},
    {"Tooth Lance", "zzz", 1},
    {"Dragon Gold Lance", "zzz", 1},
};

// Weapons start with no attack or defence value; only the parameter editor changes a knight's copy.
constexpr Sint16 Weapon_Starting_Attack = 0;
constexpr Sint16 Weapon_Starting_Defence = 0;

struct _Horse_Entry {
    const char* name;
    Uint16 speed, backwardRetard, turnRetard, yRetard, turnTimer, brakeTimer;
};

const _Horse_Entry Horse_Entries[Horse_Count] = {
    {"Blue Horse", 4, 1, 1, 1, 18, 12},
    {"Green Horse", 5, 2, 3, 3, 18, 15},
    {"RedRabbit Horse", 6, 1, 1, 1, 9, 9},
};

// Chi entry 0 and chi2 entry 0 share a name but nothing else.
const char* const Chi_Names[Chi_Count] = {"LanceBlue", "LancePink"};
const char* const Chi2_Names[Chi2_Count] = {"LanceBlue", "SpearBlue", "SwordGold"};

// Each slot is a load of its own, even where placeholder slots name the same file, so that
// releasing every slot once gives back everything.
void loadSlots(SDL_Surface** slots, _Slot_Group group, int entry) {
    for (int slot = 0; slot < slotCount(group); ++slot)
        slots[slot] = Image_Loader(slotFilePath(group, entry, slot).c_str(), true);
}

void releaseSlots(SDL_Surface** slots, int first, int end) {
    for (int slot = first; slot < end; ++slot) releaseImage(slots[slot]);
}

} // namespace

_Database::_Database() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);

    for (int n = 0; n < Horse_Count; ++n) {
        const _Horse_Entry& from = Horse_Entries[n];
        _Horse_Data& e = horse[n];
        e.name = from.name;
        loadSlots(e.img, _Slot_Group::Horse, n);
        e.speed = from.speed;
        e.backwardRetard = from.backwardRetard;
        e.turnRetard = from.turnRetard;
        e.yRetard = from.yRetard;
        e.turnTimer = from.turnTimer;
        e.brakeTimer = from.brakeTimer;
    }

    for (int n = 0; n < Knight_Count; ++n) {
        const _Knight_Entry& from = Knight_Entries[n];
        _Knight_Data& e = knight[n];
        e.name = from.name;
        loadSlots(e.img, _Slot_Group::Knight, n);
        e.weaponType = from.weaponType;
        e.chiLevelRetard = from.chiLevelRetard;
        e.atkRetard = from.atkRetard;
        e.atkChiRetard = from.atkChiRetard;
        e.CastRetard = from.CastRetard;
        e.chi2Cdt = from.chi2Cdt;
        e.chi2CycleMax = from.chi2CycleMax;
    }

    for (int n = 0; n < Weapon_Count; ++n) {
        const _Weapon_Entry& from = Weapon_Entries[n];
        _Weapon_Data& e = weapon[n];
        e.weaponType = from.weaponType;
        e.name = from.name;
        e.description = from.description;
        loadSlots(e.img, _Slot_Group::Weapon, n);
        e.icon = Image_Loader(weaponIconPath(n).c_str(), true);
        e.Attack = Weapon_Starting_Attack;
        e.Defence = Weapon_Starting_Defence;
    }

    for (int n = 0; n < Chi_Count; ++n) {
        chi[n].name = Chi_Names[n];
        loadSlots(chi[n].img, _Slot_Group::Chi, n);
    }

    for (int n = 0; n < Chi2_Count; ++n) {
        chi2[n].name = Chi2_Names[n];
        loadSlots(chi2[n].img, _Slot_Group::Chi2, n);
    }
}

_Database::~_Database() {
    for (_Horse_Data& e : horse) releaseSlots(e.img, 0, Horse_Slots);
    // A knight's poses go before its faces.
    for (_Knight_Data& e : knight) {
        releaseSlots(e.img, 4, Knight_Slots);
        releaseSlots(e.img, 0, 4);
    }
    for (_Weapon_Data& e : weapon) {
        releaseSlots(e.img, 0, Weapon_Slots);
        releaseImage(e.icon);
    }
    for (_Chi_Data& e : chi) releaseSlots(e.img, 0, Chi_Slots);
    for (_Chi2_Data& e : chi2) releaseSlots(e.img, 0, Chi2_Slots);
}
