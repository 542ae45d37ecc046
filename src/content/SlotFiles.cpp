/*
 * Turns a group, an entry number and a slot number into the path of one picture. Parallel constant
 * arrays hold the folders by entry and the picture names by slot; tableOf picks the pair for a
 * group, and the path functions join folder, name and extension. Placeholder entries swap in
 * another name before the join. Nothing here checks an index, so callers stay within entryCount
 * and slotCount.
 */
#include "content/SlotFiles.h"

// Position is meaning: the arena draws by these numbers, and its mid-turn test for horse frame 15
// relies on "Mturn" standing at index 15. A list left too short still compiles and ends in null
// pointers.
const char* const Horse_Slot_Names[Horse_Slots] = {
    "RNorm", "Rrun01", "Rrun02", "Rrun03", "Rrun04", "Rrun05", "Rrun06",
    "LNorm", "Lrun01", "Lrun02", "Lrun03", "Lrun04", "Lrun05", "Lrun06",
    "Lturn", "Mturn", "Rturn",
    "Rstop01", "Rstop02", "Lstop01", "Lstop02"};

const char* const Knight_Slot_Names[Knight_Slots] = {
    "FaceChi0", "FaceChi1", "FaceChi2", "FaceHurt",
    "RChi0", "RChi1", "RChi2", "RChi3", "RChi4",
    "LChi0", "LChi1", "LChi2", "LChi3", "LChi4",
    "RAtk1", "RAtk2", "RbAtk1", "RbAtk2", "RbAtk3",
    "LAtk1", "LAtk2", "LbAtk1", "LbAtk2", "LbAtk3",
    "TurnL", "TurnM", "TurnR", "RHurt", "LHurt"};

// Same order as the knight's poses without the four faces, so weapon slot n goes with knight slot
// n + 4: "WTurnL" is 20, "TurnL" is 24. One frame number draws both.
const char* const Weapon_Slot_Names[Weapon_Slots] = {
    "WRChi0", "WRChi1", "WRChi2", "WRChi3", "WRChi4",
    "WLChi0", "WLChi1", "WLChi2", "WLChi3", "WLChi4",
    "WRAtk1", "WRAtk2", "WRbAtk1", "WRbAtk2", "WRbAtk3",
    "WLAtk1", "WLAtk2", "WLbAtk1", "WLbAtk2", "WLbAtk3",
    "WTurnL", "WTurnM", "WTurnR", "WRHurt", "WLHurt"};

// Ten names per level, left before right. A level 2 launch to the right starts at 10 * (2 - 1) + 5
// = 15, "ChiR201".
const char* const Chi_Slot_Names[Chi_Slots] = {
    "ChiL101", "ChiL102", "ChiL103", "ChiL104", "ChiL105",
    "ChiR101", "ChiR102", "ChiR103", "ChiR104", "ChiR105",
    "ChiL201", "ChiL202", "ChiL203", "ChiL204", "ChiL205",
    "ChiR201", "ChiR202", "ChiR203", "ChiR204", "ChiR205",
    "ChiL301", "ChiL302", "ChiL303", "ChiL304", "ChiL305",
    "ChiR301", "ChiR302", "ChiR303", "ChiR304", "ChiR305",
    "ChiL401", "ChiL402", "ChiL403", "ChiL404", "ChiL405",
    "ChiR401", "ChiR402", "ChiR403", "ChiR404", "ChiR405"};

const char* const Chi2_Slot_Names[Chi2_Slots] = {
    "Chi2L01", "Chi2L02", "Chi2L03", "Chi2L04", "Chi2L05", "Chi2L06", "Chi2L07", "Chi2L08", "Chi2L09",
    "Chi2R01", "Chi2R02", "Chi2R03", "Chi2R04", "Chi2R05", "Chi2R06", "Chi2R07", "Chi2R08", "Chi2R09"};

// Folder order must match the entry order of the catalogue's own tables, or an entry gets
// another's pictures.
const char* const Horse_Folders[Horse_Count] = {"./Horse/Blue/", "./Horse/Green/", "./Horse/RedRabbit/"};
const char* const Knight_Folders[Knight_Count] = {"./Knight/Null/", "./Knight/Tavrin/",
                                                  "./Knight/TavrinRed/", "./Knight/Gorlan/"};
const char* const Weapon_Folders[Weapon_Count] = {"./Weapon/Null/", "./Weapon/Lance/Blue/",
                                                  "./Weapon/Lance/Tooth/", "./Weapon/Lance/DragonGold/"};
const char* const Chi_Folders[Chi_Count] = {"./Chi/Lance/Blue/", "./Chi/Lance/Pink/"};
const char* const Chi2_Folders[Chi2_Count] = {"./Chi2/Lance/Blue/", "./Chi2/Spear/Blue/",
                                              "./Chi2/Sword/Gold/"};

namespace {

struct Group_Table {
    int entries;
    int slots;
    const char* const* folders;
    const char* const* names;
};

Group_Table tableOf(_Slot_Group group) {
    switch (group) {
    case _Slot_Group::Horse: return {Horse_Count, Horse_Slots, Horse_Folders, Horse_Slot_Names};
    case _Slot_Group::Knight: return {Knight_Count, Knight_Slots, Knight_Folders, Knight_Slot_Names};
    case _Slot_Group::Weapon: return {Weapon_Count, Weapon_Slots, Weapon_Folders, Weapon_Slot_Names};
    case _Slot_Group::Chi: return {Chi_Count, Chi_Slots, Chi_Folders, Chi_Slot_Names};
    case _Slot_Group::Chi2: return {Chi2_Count, Chi2_Slots, Chi2_Folders, Chi2_Slot_Names};
    }
    // Reached only by a value outside the enumeration: the counts are then 0, but the null tables
    // must not be indexed.
    return {0, 0, nullptr, nullptr};
}

// Knight 0's faces all show its calm face; its poses and every slot of weapon 0 show one blank.
const char* placeholderName(_Slot_Group group, int entry, int slot) {
    if (group == _Slot_Group::Knight && entry == 0) return slot < 4 ? "FaceChi0" : "Null";
    if (group == _Slot_Group::Weapon && entry == 0) return "Null";
    // Null means the entry uses its group's regular slot name.
    return nullptr;
}

} // namespace

int slotCount(_Slot_Group group) { return tableOf(group).slots; }
int entryCount(_Slot_Group group) { return tableOf(group).entries; }
const char* entryFolder(_Slot_Group group, int entry) { return tableOf(group).folders[entry]; }

std::string slotFilePath(_Slot_Group group, int entry, int slot) {
    const Group_Table table = tableOf(group);
    const char* placeholder = placeholderName(group, entry, slot);
    // Horse entry 1, slot 15 gives "./Horse/Green/Mturn.gif"; knight 0, slot 4 gives
    // "./Knight/Null/Null.gif".
    return std::string(table.folders[entry]) + (placeholder ? placeholder : table.names[slot]) + ".gif";
}

std::string weaponIconPath(int entry) { return std::string(Weapon_Folders[entry]) + "icon.gif"; }
