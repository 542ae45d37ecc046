// The file every catalogue slot loads, checked against the game's naming rules.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "content/SlotFiles.h"

// Spot checks of single slots, chosen largely at the ends of ranges and where left, middle and
// right names meet, followed by the placeholder entries that repeat one file over many slots.
TEST(SlotFiles, NamedExamplesAndPlaceholders) {
    struct Case {
        _Slot_Group group;
        int entry, slot;
        const char* path;
    };
    // Slot numbers count from 0 within an entry. Chi slot 39, for example, is the last of 40:
    // level 4, facing right, frame 5.
    const Case cases[] = {
        {_Slot_Group::Knight, 1, 0, "./Knight/Tavrin/FaceChi0.gif"},
        {_Slot_Group::Knight, 2, 3, "./Knight/TavrinRed/FaceHurt.gif"},
        {_Slot_Group::Knight, 3, 28, "./Knight/Gorlan/LHurt.gif"},
        {_Slot_Group::Horse, 2, 14, "./Horse/RedRabbit/Lturn.gif"},
        {_Slot_Group::Horse, 1, 15, "./Horse/Green/Mturn.gif"},
        {_Slot_Group::Horse, 0, 16, "./Horse/Blue/Rturn.gif"},
        {_Slot_Group::Horse, 0, 20, "./Horse/Blue/Lstop02.gif"},
        {_Slot_Group::Weapon, 1, 0, "./Weapon/Lance/Blue/WRChi0.gif"},
        {_Slot_Group::Weapon, 3, 24, "./Weapon/Lance/DragonGold/WLHurt.gif"},
        {_Slot_Group::Weapon, 2, 12, "./Weapon/Lance/Tooth/WRbAtk1.gif"},
        {_Slot_Group::Chi, 1, 39, "./Chi/Lance/Pink/ChiR405.gif"},
        {_Slot_Group::Chi2, 1, 0, "./Chi2/Spear/Blue/Chi2L01.gif"},
        {_Slot_Group::Chi2, 2, 17, "./Chi2/Sword/Gold/Chi2R09.gif"},
    };
    for (const Case& c : cases) EXPECT_EQ(slotFilePath(c.group, c.entry, c.slot), c.path);

    // The placeholder knight shows its calm face for every face, the hurt one included.
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(slotFilePath(_Slot_Group::Knight, 0, slot), "./Knight/Null/FaceChi0.gif") << slot;
    // The 25 slots after the four faces are the rider's poses, and all of them share one blank
    // picture.
    for (int slot = 4; slot < 29; ++slot)
        EXPECT_EQ(slotFilePath(_Slot_Group::Knight, 0, slot), "./Knight/Null/Null.gif") << slot;
    // The placeholder weapon has the same 25 poses, but its blank lies in the weapon's own folder.
    for (int slot = 0; slot < 25; ++slot)
        EXPECT_EQ(slotFilePath(_Slot_Group::Weapon, 0, slot), "./Weapon/Null/Null.gif") << slot;
    // The icon has no slot number and is asked for through its own function. Even the placeholder
    // weapon has an icon file separate from its blank.
    EXPECT_EQ(weaponIconPath(0), "./Weapon/Null/icon.gif");
    EXPECT_EQ(weaponIconPath(3), "./Weapon/Lance/DragonGold/icon.gif");
}

// Derives the names by rule instead of listing them. Weapon entry 0 is left out of the loop
// because its slots all name the blank and follow no pose rule.
TEST(SlotFiles, PoseChiAndChi2NamesFollowTheirRules) {
    // A weapon pose is the rider pose of the same index with a W in front.
    for (int weapon = 1; weapon < 4; ++weapon) {
        for (int slot = 0; slot < 25; ++slot) {
            // The knight's first four slots are faces, which a weapon lacks, so the index shifts
            // by 4. Weapon slot 12 pairs with knight slot 16, turning RbAtk1.gif into WRbAtk1.gif.
            const std::string rider = slotFilePath(_Slot_Group::Knight, 1, slot + 4);
            // Cuts off the folder of knight 1, the entry read above, and keeps the extension; the
            // two must change together.
            const std::string pose = rider.substr(std::string("./Knight/Tavrin/").size());
            EXPECT_EQ(slotFilePath(_Slot_Group::Weapon, weapon, slot),
                      entryFolder(_Slot_Group::Weapon, weapon) + ("W" + pose));
        }
    }
    // Chi level L, frame f: facing left in slot 10(L-1)+f-1, facing right five slots later.
    for (int level = 1; level <= 4; ++level) {
        for (int frame = 1; frame <= 5; ++frame) {
            const std::string digits = std::to_string(level) + "0" + std::to_string(frame);
            // Each level takes ten slots, five per direction. Level 3, frame 2 gives 10 x 2 + 2 -
            // 1 = 21 for ChiL302 and 26 for ChiR302.
            const int left = 10 * (level - 1) + frame - 1;
            EXPECT_EQ(slotFilePath(_Slot_Group::Chi, 0, left), "./Chi/Lance/Blue/ChiL" + digits + ".gif");
            EXPECT_EQ(slotFilePath(_Slot_Group::Chi, 0, left + 5), "./Chi/Lance/Blue/ChiR" + digits + ".gif");
        }
    }
    for (int frame = 1; frame <= 9; ++frame) {
        // A single leading zero is enough because the frames stop at 9.
        const std::string digits = "0" + std::to_string(frame);
        // Chi2 has no levels: nine left frames fill slots 0 to 8 and nine right frames fill 9 to
        // 17. Frame 4 is therefore in slots 3 and 12.
        EXPECT_EQ(slotFilePath(_Slot_Group::Chi2, 0, frame - 1), "./Chi2/Lance/Blue/Chi2L" + digits + ".gif");
        EXPECT_EQ(slotFilePath(_Slot_Group::Chi2, 0, frame + 8), "./Chi2/Lance/Blue/Chi2R" + digits + ".gif");
    }
}

// The whole table as the game's picture lists give it, written out here by hand, so that two names
// swapped in the one table that both the catalogue and the asset generator read cannot pass.
TEST(SlotFiles, EveryGroupsFoldersAndSlotNamesInOrder) {
    // One group's expected names. The folders cover every entry, while the slot names are read
    // from the sample entry alone.
    struct Group {
        const char* name;
        _Slot_Group group;
        int sample;   // an entry that loads its own files, not placeholders
        std::vector<std::string> folders;
        std::vector<std::string> slots;
    };
    // Knight and weapon use entry 1 as their sample, since entry 0 repeats placeholder files and
    // would hide the real names. The position of a name in its list is its slot number, so the
    // order matters as much as the spelling.
    const Group groups[] = {
        {"horse", _Slot_Group::Horse, 1,
         {"./Horse/Blue/", "./Horse/Green/", "./Horse/RedRabbit/"},
         {"RNorm", "Rrun01", "Rrun02", "Rrun03", "Rrun04", "Rrun05", "Rrun06",
          "LNorm", "Lrun01", "Lrun02", "Lrun03", "Lrun04", "Lrun05", "Lrun06",
          "Lturn", "Mturn", "Rturn", "Rstop01", "Rstop02", "Lstop01", "Lstop02"}},
        {"knight", _Slot_Group::Knight, 1,
         {"./Knight/Null/", "./Knight/Tavrin/", "./Knight/TavrinRed/", "./Knight/Gorlan/"},
         {"FaceChi0", "FaceChi1", "FaceChi2", "FaceHurt", "RChi0", "RChi1", "RChi2", "RChi3",
          "RChi4", "LChi0", "LChi1", "LChi2", "LChi3", "LChi4", "RAtk1", "RAtk2", "RbAtk1",
          "RbAtk2", "RbAtk3", "LAtk1", "LAtk2", "LbAtk1", "LbAtk2", "LbAtk3", "TurnL", "TurnM",
          "TurnR", "RHurt", "LHurt"}},
        {"weapon", _Slot_Group::Weapon, 1,
         {"./Weapon/Null/", "./Weapon/Lance/Blue/", "./Weapon/Lance/Tooth/", "./Weapon/Lance/DragonGold/"},
         {"WRChi0", "WRChi1", "WRChi2", "WRChi3", "WRChi4", "WLChi0", "WLChi1", "WLChi2", "WLChi3",
          "WLChi4", "WRAtk1", "WRAtk2", "WRbAtk1", "WRbAtk2", "WRbAtk3", "WLAtk1", "WLAtk2",
          "WLbAtk1", "WLbAtk2", "WLbAtk3", "WTurnL", "WTurnM", "WTurnR", "WRHurt", "WLHurt"}},
        {"chi", _Slot_Group::Chi, 0,
         {"./Chi/Lance/Blue/", "./Chi/Lance/Pink/"},
         {"ChiL101", "ChiL102", "ChiL103", "ChiL104", "ChiL105", "ChiR101", "ChiR102", "ChiR103",
          "ChiR104", "ChiR105", "ChiL201", "ChiL202", "ChiL203", "ChiL204", "ChiL205", "ChiR201",
          "ChiR202", "ChiR203", "ChiR204", "ChiR205", "ChiL301", "ChiL302", "ChiL303", "ChiL304",
          "ChiL305", "ChiR301", "ChiR302", "ChiR303", "ChiR304", "ChiR305", "ChiL401", "ChiL402",
          "ChiL403", "ChiL404", "ChiL405", "ChiR401", "ChiR402", "ChiR403", "ChiR404", "ChiR405"}},
        {"chi2", _Slot_Group::Chi2, 0,
         {"./Chi2/Lance/Blue/", "./Chi2/Spear/Blue/", "./Chi2/Sword/Gold/"},
         {"Chi2L01", "Chi2L02", "Chi2L03", "Chi2L04", "Chi2L05", "Chi2L06", "Chi2L07", "Chi2L08",
          "Chi2L09", "Chi2R01", "Chi2R02", "Chi2R03", "Chi2R04", "Chi2R05", "Chi2R06", "Chi2R07",
          "Chi2R08", "Chi2R09"}},
    };
    for (const Group& g : groups) {
        std::vector<std::string> folders, slots;
        // The loops run to the counts the code reports, so a missing or extra entry or slot makes
        // the lists differ in length and fails the comparison.
        for (int entry = 0; entry < entryCount(g.group); ++entry) folders.push_back(entryFolder(g.group, entry));
        const std::string folder = entryFolder(g.group, g.sample);
        for (int slot = 0; slot < slotCount(g.group); ++slot) {
            const std::string path = slotFilePath(g.group, g.sample, slot);
            // True only for a path that starts with the entry's folder, ends in .gif and has at
            // least one character between the two.
            const bool inFolder = path.rfind(folder, 0) == 0 && path.size() > folder.size() + 4 &&
                                  path.compare(path.size() - 4, 4, ".gif") == 0;
            // Keeps the bare name: "./Horse/Green/Rrun01.gif" has 24 characters, less 14 for the
            // folder and 4 for the extension, which leaves the 6 of Rrun01. A path of another
            // shape goes in whole, so it cannot match and the failure message shows it in full.
            slots.push_back(inFolder ? path.substr(folder.size(), path.size() - folder.size() - 4) : path);
        }
        EXPECT_EQ(folders, g.folders) << g.name;
        EXPECT_EQ(slots, g.slots) << g.name;
    }
}
