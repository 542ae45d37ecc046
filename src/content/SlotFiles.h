// Where every catalogue picture lives in the asset tree. This one table is read by the catalogue
// when it loads and by the asset generator when it writes, so the two can never disagree.
#pragma once

#include <string>

enum class _Slot_Group { Horse, Knight, Weapon, Chi, Chi2 };

// Entry counts per group, in the catalogue's order of numbers.
constexpr int Horse_Count = 3;
constexpr int Knight_Count = 4;
constexpr int Weapon_Count = 4;
constexpr int Chi_Count = 2;
constexpr int Chi2_Count = 3;

// Slots per entry. A weapon also has its icon, which is not a slot.
constexpr int Horse_Slots = 21;
constexpr int Knight_Slots = 29;
constexpr int Weapon_Slots = 25;
constexpr int Chi_Slots = 40;
constexpr int Chi2_Slots = 18;

// Pictures the catalogue loads in all: 63 + 116 + 104 + 80 + 54.
constexpr int Catalogue_Pictures = Horse_Count * Horse_Slots + Knight_Count * Knight_Slots +
                                   Weapon_Count * (Weapon_Slots + 1) + Chi_Count * Chi_Slots +
                                   Chi2_Count * Chi2_Slots;
static_assert(Catalogue_Pictures == 417, "the catalogue holds 417 pictures");

extern const char* const Horse_Slot_Names[Horse_Slots];
extern const char* const Knight_Slot_Names[Knight_Slots];
extern const char* const Weapon_Slot_Names[Weapon_Slots];
extern const char* const Chi_Slot_Names[Chi_Slots];
extern const char* const Chi2_Slot_Names[Chi2_Slots];

// Entry folders, each ending in a slash: "./Horse/Blue/", "./Knight/Tavrin/", ...
extern const char* const Horse_Folders[Horse_Count];
extern const char* const Knight_Folders[Knight_Count];
extern const char* const Weapon_Folders[Weapon_Count];
extern const char* const Chi_Folders[Chi_Count];
extern const char* const Chi2_Folders[Chi2_Count];

int slotCount(_Slot_Group group);
int entryCount(_Slot_Group group);
const char* entryFolder(_Slot_Group group, int entry);

// The file one slot loads, e.g. "./Knight/Tavrin/FaceChi0.gif". The placeholder entries (knight 0,
// weapon 0) load the same few placeholder files in many slots.
std::string slotFilePath(_Slot_Group group, int entry, int slot);

// A weapon's icon, "<folder>icon.gif", weapon 0 included.
std::string weaponIconPath(int entry);
