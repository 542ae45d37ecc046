// The file every catalogue slot loads, checked against the game's naming rules.
#include <gtest/gtest.h>
#include <string>

#include "content/SlotFiles.h"

TEST(SlotFiles, NamedExamplesAndPlaceholders) {
    struct Case {
        _Slot_Group group;
        int entry, slot;
        const char* path;
    };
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
    for (int slot = 4; slot < 29; ++slot)
        EXPECT_EQ(slotFilePath(_Slot_Group::Knight, 0, slot), "./Knight/Null/Null.gif") << slot;
    for (int slot = 0; slot < 25; ++slot)
        EXPECT_EQ(slotFilePath(_Slot_Group::Weapon, 0, slot), "./Weapon/Null/Null.gif") << slot;
    EXPECT_EQ(weaponIconPath(0), "./Weapon/Null/icon.gif");
    EXPECT_EQ(weaponIconPath(3), "./Weapon/Lance/DragonGold/icon.gif");
}

TEST(SlotFiles, PoseChiAndChi2NamesFollowTheirRules) {
    // A weapon pose is the rider pose of the same index with a W in front.
    for (int weapon = 1; weapon < 4; ++weapon) {
        for (int slot = 0; slot < 25; ++slot) {
            const std::string rider = slotFilePath(_Slot_Group::Knight, 1, slot + 4);
            const std::string pose = rider.substr(std::string("./Knight/Tavrin/").size());
            EXPECT_EQ(slotFilePath(_Slot_Group::Weapon, weapon, slot),
                      entryFolder(_Slot_Group::Weapon, weapon) + ("W" + pose));
        }
    }
    // Chi level L, frame f: facing left in slot 10(L-1)+f-1, facing right five slots later.
    for (int level = 1; level <= 4; ++level) {
        for (int frame = 1; frame <= 5; ++frame) {
            const std::string digits = std::to_string(level) + "0" + std::to_string(frame);
            const int left = 10 * (level - 1) + frame - 1;
            EXPECT_EQ(slotFilePath(_Slot_Group::Chi, 0, left), "./Chi/Lance/Blue/ChiL" + digits + ".gif");
            EXPECT_EQ(slotFilePath(_Slot_Group::Chi, 0, left + 5), "./Chi/Lance/Blue/ChiR" + digits + ".gif");
        }
    }
    for (int frame = 1; frame <= 9; ++frame) {
        const std::string digits = "0" + std::to_string(frame);
        EXPECT_EQ(slotFilePath(_Slot_Group::Chi2, 0, frame - 1), "./Chi2/Lance/Blue/Chi2L" + digits + ".gif");
        EXPECT_EQ(slotFilePath(_Slot_Group::Chi2, 0, frame + 8), "./Chi2/Lance/Blue/Chi2R" + digits + ".gif");
    }
}
