// Putting catalogue entries on a knight. Each case works out by hand the whole knight it expects
// and compares it byte for byte, so a stray write to any other field shows.
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "content/Database.h"
#include "content/TinyAssetTree.h"
#include "duel/Knight.h"
#include "duel/Loadout.h"
#include "support/TestSystem.h"

namespace {

// A catalogue loaded from a tiny asset tree, so every picture handle is a distinct surface.
struct _Loadout_World {
    // Members are built in declaration order, whatever this list says: system, then tree, then
    // database. The catalogue therefore loads with the asset tree already in place, and on the way
    // out it is destroyed before the tree.
    explicit _Loadout_World(bool sounds = false) : tree(true, {}, sounds) {}
    _System& system = testSystem(); // before the tree: start-up reads the game folder
    _Tiny_Asset_Tree tree;
    _Database database;
};

// memset clears the padding between fields as well as the fields. sameBytes compares padding too,
// so a knight left partly uninitialised could differ for no visible reason.
_Knight zeroKnight() {
    _Knight knight;
    std::memset(&knight, 0, sizeof knight);
    return knight;
}

// memcpy takes the padding along with the fields, so a copy compares equal to its source in
// sameBytes.
_Knight copyOf(const _Knight& knight) {
    _Knight copy;
    std::memcpy(&copy, &knight, sizeof copy);
    return copy;
}

::testing::AssertionResult sameBytes(const _Knight& got, const _Knight& want) {
    // Pointers are compared as addresses: a name or picture must be the catalogue entry's own, and
    // equal content held elsewhere counts as a difference.
    if (std::memcmp(&got, &want, sizeof got) == 0) return ::testing::AssertionSuccess();
    const unsigned char* a = reinterpret_cast<const unsigned char*>(&got);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&want);
    // The search needs no bound, because memcmp has already found a differing byte inside the
    // struct.
    size_t at = 0;
    while (a[at] == b[at]) ++at;
    return ::testing::AssertionFailure() << "knights differ first at byte " << at;
}

// Mix_FreeChunk accepts null, so this also works when no sound was loaded. The pointers keep their
// old values, so a knight that stays in use must have them cleared afterwards, as busyHero does.
void freeSounds(_Knight& knight) {
    for (Mix_Chunk* chunk : knight.chiSound) Mix_FreeChunk(chunk);
    Mix_FreeChunk(knight.chi2Sound);
}

// What taking an entry must put on the knight, written out from the game's tables.
void expectKnightEntry(_Knight& k, const _Database& db, short n) {
    struct Tuning {
        Uint16 weaponType, atkRetard, atkChiRetard, CastRetard;
        Sint16 chi2Cdt, chi2CycleMax;
        Uint16 chiLevelRetard;
    };
    // One row per knight entry, with columns in the order of the fields above; n must be 0 to 3.
    // Entry 2, for instance, strikes with atkRetard 3 and casts with CastRetard 12. The first
    // column decides which weapons fit: 0 for entry 0, 1 for the others.
    const Tuning tuning[] = {{0, 5, 1, 20, 10, 5, 20}, {1, 5, 1, 20, 10, 5, 20},
                             {1, 3, 3, 12, 5, 8, 10},  {1, 1, 5, 24, 6, 10, 5}};
    const Tuning& t = tuning[n];
    k.knightIndex = n;
    k.knightName = db.knight[n].name;
    k.weaponType = t.weaponType;
    k.facing = 6;
    k.atkRetard = t.atkRetard;
    k.atkChiRetard = t.atkChiRetard;
    k.CastRetard = t.CastRetard;
    k.chi2Cdt = t.chi2Cdt;
    k.chi2CycleMax = t.chi2CycleMax;
    k.chiLevelRetard = t.chiLevelRetard;
    k.faceFrame = 0;
    k.knightFrame = 0;
    std::memcpy(k.faceImage, db.knight[n].img, sizeof k.faceImage);
    // An entry keeps its face and rider pictures in one array, the rider's starting at index 4.
    // The sizes come from the knight's arrays, so the entry must hold at least that many.
    std::memcpy(k.knightImage, db.knight[n].img + 4, sizeof k.knightImage);
}

void expectHorseEntry(_Knight& k, const _Database& db, short n) {
    // Columns are speed, backwardRetard, turnRetard, yRetard, turnTimer and brakeTimer. Horse 2
    // has speed 6 and both turns and brakes in 9, against 18 and 12 for horse 0.
    const Uint16 tuning[3][6] = {{4, 1, 1, 1, 18, 12}, {5, 2, 3, 3, 18, 15}, {6, 1, 1, 1, 9, 9}};
    k.horseIndex = n;
    k.horseName = db.horse[n].name;
    k.speed = tuning[n][0];
    k.backwardRetard = tuning[n][1];
    k.turnRetard = tuning[n][2];
    k.yRetard = tuning[n][3];
    k.turnTimer = tuning[n][4];
    k.brakeTimer = tuning[n][5];
    std::memcpy(k.horseImage, db.horse[n].img, sizeof k.horseImage);
}

void expectWeaponEntry(_Knight& k, const _Database& db, short n) {
    k.weaponIndex = n;
    k.weaponName = db.weapon[n].name;
    k.weaponDescription = db.weapon[n].description;
    k.Attack = 0;
    k.Defence = 0;
    k.weaponIcon = db.weapon[n].icon;
    std::memcpy(k.weaponImage, db.weapon[n].img, sizeof k.weaponImage);
}

void expectChiEntry(_Knight& k, const _Database& db, short n) {
    k.chiIndex = n;
    k.chiName = db.chi[n].name;
    std::memcpy(k.chiImage, db.chi[n].img, sizeof k.chiImage);
}

void expectChi2Entry(_Knight& k, const _Database& db, short n) {
    k.chi2Index = n;
    k.chi2Name = db.chi2[n].name;
    // Idle and running slots alike get the pictures. Their active, timer, frame and cycle values
    // stay out of the expectation, so a take that reset them would fail.
    for (_Chi2_Slot& slot : k.chi2Slot) std::memcpy(slot.image, db.chi2[n].img, sizeof slot.image);
}

// A knight in the middle of things: turning, attacking, a chi2 effect running in slot 2.
_Knight busyHero(_Database& database) {
    _Knight knight = zeroKnight();
    IniHero01(knight, database);
    freeSounds(knight); // these cases are about pictures and values
    // The chunks have just been freed; clearing the pointers keeps this knight and its copies from
    // carrying dead addresses.
    std::memset(knight.chiSound, 0, sizeof knight.chiSound);
    knight.chi2Sound = nullptr;
    // Facing, turning and the two frames start away from what IniKnight must leave (6, 0, 0, 0),
    // so a missed reset shows.
    knight.facing = 52;
    knight.turning = 1;
    knight.knightFrame = 17;
    knight.faceFrame = 2;
    // The values from here on must survive each take. They differ from the fresh hero's, such as
    // 77 against posX 320, so an unwanted reset shows too.
    knight.posX = 77;
    knight.attacking = 1;
    knight.atkTimer = 3;
    knight.chiLevel = 4;
    knight.chi2Slot[2].active = 1;
    knight.chi2Slot[2].timer = 5;
    knight.chi2Slot[2].frame = 12;
    knight.chi2Slot[2].cyclesLeft = 3;
    knight.chi2Slot[2].toRight = 1;
    return knight;
}

} // namespace

TEST(Loadout, HeroStartsAsTavrinOnTheBlueHorseWithItsSixSounds) {
    for (bool soundsPresent : {true, false}) {
        SCOPED_TRACE(soundsPresent ? "sound files present" : "sound files missing");
        _Loadout_World world(soundsPresent);
        const _Database& db = world.database;
        _Knight knight = zeroKnight();
        IniHero01(knight, world.database);

        // Built up from zeros, so a field that none of the helpers or lines below sets must still
        // be 0 after IniHero01.
        _Knight expected = zeroKnight();
        expectKnightEntry(expected, db, 1);
        expected.posX = 320;
        expected.posY = 360;
        expectHorseEntry(expected, db, 0);
        expectWeaponEntry(expected, db, 1);
        expectChiEntry(expected, db, 0);
        expectChi2Entry(expected, db, 0);
        // The addresses of loaded sounds can't be known beforehand, so they are taken over from
        // the result. This comparison says nothing about them; the loop further down checks them.
        std::memcpy(expected.chiSound, knight.chiSound, sizeof expected.chiSound);
        expected.chi2Sound = knight.chi2Sound;
        EXPECT_TRUE(sameBytes(knight, expected));
        // The expected knight takes its names from the same catalogue, so only literal text shows
        // that these indices lead to the right entries.
        EXPECT_STREQ(knight.knightName, "Tavrin");
        EXPECT_STREQ(knight.horseName, "Blue Horse");
        EXPECT_STREQ(knight.weaponName, "Blue Lance");
        EXPECT_STREQ(knight.chiName, "LanceBlue");
        EXPECT_STREQ(knight.chi2Name, "LanceBlue");

        // Each sound is its own file, in order: the test files grow longer from chiLv0 to chi2.
        const Mix_Chunk* sounds[] = {knight.chiSound[0], knight.chiSound[1], knight.chiSound[2],
                                     knight.chiSound[3], knight.chiSound[4], knight.chi2Sound};
        for (int i = 0; i < 6; ++i) {
            if (!soundsPresent) {
                EXPECT_EQ(sounds[i], nullptr) << i;
                continue;
            }
            ASSERT_NE(sounds[i], nullptr) << i;
            // alen is the length in bytes: chiSound[1] must be twice as long as chiSound[0], and
            // chi2Sound six times. Swapped or repeated files break the ratio.
            EXPECT_EQ(sounds[i]->alen, (i + 1) * sounds[0]->alen) << i;
        }
        freeSounds(knight);
    }
}

TEST(Loadout, EmptyWeaponFitsEveryKnightAndOtherKindsAreRefused) {
    _Loadout_World world;
    for (short knightEntry = 0; knightEntry < 4; ++knightEntry) {
        for (short weaponEntry = 0; weaponEntry < 4; ++weaponEntry) {
            SCOPED_TRACE("knight " + std::to_string(knightEntry) + ", weapon " + std::to_string(weaponEntry));
            _Knight knight = busyHero(world.database);
            IniKnight(knightEntry, knight, world.database); // still carrying the blue lance
            // Taken after IniKnight, so the comparison sees just what IniWeapon changes. A refused
            // weapon must leave the whole knight as it was.
            const _Knight before = copyOf(knight);
            IniWeapon(weaponEntry, knight, world.database);

            // Only the placeholder knight is of another kind than the lances.
            const bool accepted = weaponEntry == 0 || knightEntry != 0;
            // Of the sixteen pairs three are refused: knight 0 with weapons 1, 2 and 3.
            _Knight expected = copyOf(before);
            if (accepted) expectWeaponEntry(expected, world.database, weaponEntry);
            EXPECT_TRUE(sameBytes(knight, expected));
            EXPECT_EQ(knight.weaponIndex, accepted ? weaponEntry : 1);
        }
    }
}

TEST(Loadout, TakingAKnightFacesRightAtFrameZeroAndKeepsTheRest) {
    _Loadout_World world;
    for (short entry : {3, 0, 2}) {
        SCOPED_TRACE("knight " + std::to_string(entry));
        _Knight knight = busyHero(world.database);
        _Knight expected = copyOf(knight);
        IniKnight(entry, knight, world.database);
        expectKnightEntry(expected, world.database, entry);
        // expectKnightEntry leaves turning alone, so the 1 set by busyHero has to be cleared here.
        expected.turning = 0;
        EXPECT_TRUE(sameBytes(knight, expected));
        EXPECT_EQ(knight.weaponIndex, 1) << "the lance stays, even on the placeholder knight";
        EXPECT_EQ(knight.turning, 0) << "facing right ends the turn";
    }
}

TEST(Loadout, HorseChiAndChi2EntriesReplaceOnlyTheirOwnPart) {
    _Loadout_World world;
    _Database& db = world.database;
    struct Case {
        const char* part;
        short entries;
        void (*take)(short, _Knight&, _Database&);
        void (*expect)(_Knight&, const _Database&, short);
    };
    const Case cases[] = {
        {"horse", 3, IniHorse, expectHorseEntry},
        {"chi", 2, IniChi, expectChiEntry},
        {"chi2", 3, IniChi2, expectChi2Entry},
    };
    for (const Case& c : cases) {
        // Counts down to entry 0, which the hero already has. The index must be signed, as the
        // loop ends when it reaches -1.
        for (short entry = c.entries - 1; entry >= 0; --entry) {
            SCOPED_TRACE(std::string(c.part) + " " + std::to_string(entry));
            _Knight knight = busyHero(db);
            _Knight expected = copyOf(knight);
            c.take(entry, knight, db);
            c.expect(expected, db, entry);
            EXPECT_TRUE(sameBytes(knight, expected));
        }
    }

    // The running chi2 effect goes on with the new entry's pictures.
    _Knight knight = busyHero(db);
    IniChi2(2, knight, db);
    EXPECT_STREQ(knight.chi2Name, "SwordGold");
    const _Chi2_Slot& running = knight.chi2Slot[2];
    EXPECT_EQ(running.active, 1);
    EXPECT_EQ(running.frame, 12);
    EXPECT_EQ(running.image[running.frame], db.chi2[2].img[12]);
    // Guards the check above: if both entries shared this picture, a slot still holding the old
    // ones would pass it.
    EXPECT_NE(running.image[running.frame], db.chi2[0].img[12]);
}
