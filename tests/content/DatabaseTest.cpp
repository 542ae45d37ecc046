// The catalogue: every entry's values, and the loading and releasing of its 417 pictures.
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "content/Database.h"
#include "content/TinyAssetTree.h"
#include "shell/ImageLoader.h"
#include "support/TestSystem.h"

namespace {

// Every picture slot of the catalogue, in the order the paths of catalogueLoadOrder() name them.
std::vector<SDL_Surface* const*> slotsInLoadOrder(const _Database& database) {
    // The result holds addresses of the slots, not the surfaces in them, so an empty slot still
    // takes its place and index i stays in step with path i. The addresses point into the database
    // and are valid only while it lives.
    std::vector<SDL_Surface* const*> slots;
    auto add = [&](SDL_Surface* const* first, int count) {
        for (int i = 0; i < count; ++i) slots.push_back(first + i);
    };
    for (const auto& e : database.horse) add(e.img, Horse_Slots);
    for (const auto& e : database.knight) add(e.img, Knight_Slots);
    // Each weapon's icon follows its own poses instead of coming after all the weapons. The totals
    // are 3 x 21 horse, 4 x 29 knight, 4 x 26 weapon, 2 x 40 chi and 3 x 18 chi2 slots: 63 + 116 +
    // 104 + 80 + 54 = 417.
    for (const auto& e : database.weapon) {
        add(e.img, Weapon_Slots);
        add(&e.icon, 1);
    }
    for (const auto& e : database.chi) add(e.img, Chi_Slots);
    for (const auto& e : database.chi2) add(e.img, Chi2_Slots);
    return slots;
}

// The paths named by the loader's "Missing image <path> : <reason>" lines, in order.
std::vector<std::string> missingPaths(const std::string& said) {
    std::vector<std::string> paths;
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);) {
        const std::string head = "Missing image ";
        const size_t sep = line.find(" : ");
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test. Any other text on the error stream fails the test here.
        EXPECT_EQ(line.rfind(head, 0), 0u) << line;
        EXPECT_NE(sep, std::string::npos) << line;
        // The expectations above report a bad line but do not stop, so the same conditions guard
        // the cut. For "./Weapon/Null/Null.gif" the path starts at 14 and the separator is at 36,
        // which leaves 22 characters.
        if (line.rfind(head, 0) == 0 && sep != std::string::npos)
            paths.push_back(line.substr(head.size(), sep - head.size()));
    }
    return paths;
}

// One construction of the catalogue together with what it printed and loaded. It owns the
// database, so a test can destroy it early and count the releases.
struct _Built_Catalogue {
    std::unique_ptr<_Database> database;
    std::string said;          // what the loader wrote on the error stream
    unsigned long loads;       // pictures the construction loaded
};

// Builds a database with the error stream captured around the constructor alone. The picture paths
// are relative, so the working folder at the time of the call decides which files are found.
_Built_Catalogue buildCatalogue() {
    // The tally keeps counting across tests, so only the difference belongs to this construction.
    const unsigned long before = imageTally().loaded;
    testing::internal::CaptureStderr();
    auto database = std::make_unique<_Database>();
    std::string said = testing::internal::GetCapturedStderr();
    return {std::move(database), said, imageTally().loaded - before};
}

// Destroys the database and returns how far the release tally rose. The caller's pointer is null
// afterwards and any slot addresses taken from it dangle, so the tests call this last.
unsigned long releasesOf(std::unique_ptr<_Database>& database) {
    const unsigned long before = imageTally().released;
    database.reset();
    return imageTally().released - before;
}

} // namespace

// Compares the tuning values with tables written out by hand, so a deliberate change to an entry
// must be made here as well.
TEST(Catalogue, EveryEntryWithItsNameTextsAndTuningValues) {
    testSystem();
    _Tiny_Asset_Tree tree;
    // Declared after the tree, so it is destroyed first, while the tree still exists.
    _Database database;

    // The loops below use these counts as fixed numbers; a new entry needs a new row and a higher
    // limit there.
    EXPECT_EQ(std::size(database.knight), 4u);
    EXPECT_EQ(std::size(database.weapon), 4u);
    EXPECT_EQ(std::size(database.horse), 3u);
    EXPECT_EQ(std::size(database.chi), 2u);
    EXPECT_EQ(std::size(database.chi2), 3u);

    struct Knight_Row {
        const char* name;
        int weaponType, atkRetard, atkChiRetard, CastRetard, chi2Cdt, chi2CycleMax, chiLevelRetard;
    };
    const Knight_Row knights[] = {
        {"Null", 0, 5, 1, 20, 10, 5, 20},
        {"Tavrin", 1, 5, 1, 20, 10, 5, 20},
        {"TavrinRed", 1, 3, 3, 12, 5, 8, 10},
        {"Gorlan", 1, 1, 5, 24, 6, 10, 5},
    };
    for (int n = 0; n < 4; ++n) {
        const Knight_Row& row = knights[n];
        const _Knight_Data& e = database.knight[n];
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(e.name, row.name);
        // Both arrays list the fields in the same order. Comparing them as whole vectors shows the
        // complete row when one value differs, and the trace names the entry.
        const int got[] = {e.weaponType, e.atkRetard, e.atkChiRetard, e.CastRetard,
                           e.chi2Cdt,    e.chi2CycleMax, e.chiLevelRetard};
        const int want[] = {row.weaponType, row.atkRetard, row.atkChiRetard, row.CastRetard,
                            row.chi2Cdt,    row.chi2CycleMax, row.chiLevelRetard};
        EXPECT_EQ(std::vector<int>(std::begin(got), std::end(got)),
                  std::vector<int>(std::begin(want), std::end(want)));
    }

    struct Weapon_Row {
        const char *name, *description;
        int weaponType;
    };
    const Weapon_Row weapons[] = {
        {"Null", "No Weapon", 0},
        {"Blue Lance", "zzz", 1},
        {"Tooth Lance", "zzz", 1},
        {"Dragon Gold Lance", "zzz", 1},
    };
    for (int n = 0; n < 4; ++n) {
        const _Weapon_Data& e = database.weapon[n];
        SCOPED_TRACE(weapons[n].name);
        EXPECT_STREQ(e.name, weapons[n].name);
        EXPECT_STREQ(e.description, weapons[n].description);
        EXPECT_EQ(e.weaponType, weapons[n].weaponType);
        EXPECT_EQ(e.Attack, 0);
        EXPECT_EQ(e.Defence, 0);
    }

    struct Horse_Row {
        const char* name;
        int speed, backwardRetard, turnRetard, yRetard, turnTimer, brakeTimer;
    };
    const Horse_Row horses[] = {
        {"Blue Horse", 4, 1, 1, 1, 18, 12},
        {"Green Horse", 5, 2, 3, 3, 18, 15},
        {"RedRabbit Horse", 6, 1, 1, 1, 9, 9},
    };
    for (int n = 0; n < 3; ++n) {
        const Horse_Row& row = horses[n];
        const _Horse_Data& e = database.horse[n];
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(e.name, row.name);
        const std::vector<int> got = {e.speed, e.backwardRetard, e.turnRetard,
                                      e.yRetard, e.turnTimer, e.brakeTimer};
        const std::vector<int> want = {row.speed, row.backwardRetard, row.turnRetard,
                                       row.yRetard, row.turnTimer, row.brakeTimer};
        EXPECT_EQ(got, want);
    }

    EXPECT_STREQ(database.chi[0].name, "LanceBlue");
    EXPECT_STREQ(database.chi[1].name, "LancePink");
    EXPECT_STREQ(database.chi2[0].name, "LanceBlue");
    EXPECT_STREQ(database.chi2[1].name, "SpearBlue");
    EXPECT_STREQ(database.chi2[2].name, "SwordGold");
    // Compares surface addresses. Two empty slots would be equal too, so this also fails when
    // neither picture loads.
    EXPECT_NE(database.chi[0].img[0], database.chi2[0].img[0]) << "same name, different pictures";
}

TEST(Catalogue, EverySlotHoldsItsOwnPictureOfItsOwnFile) {
    testSystem();
    _Tiny_Asset_Tree tree;
    _Built_Catalogue built = buildCatalogue();
    EXPECT_EQ(built.said, "");
    EXPECT_EQ(built.loads, 417u);

    const std::vector<std::string> paths = catalogueLoadOrder();
    const std::vector<SDL_Surface* const*> slots = slotsInLoadOrder(*built.database);
    // Must stop on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(slots.size(), paths.size());
    std::set<SDL_Surface*> distinct;
    for (size_t i = 0; i < slots.size(); ++i) {
        SDL_Surface* picture = *slots[i];
        ASSERT_NE(picture, nullptr) << paths[i];
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((_Picture_Size{picture->w, picture->h}), tree.sizeOf(paths[i])) << paths[i];
        EXPECT_TRUE(picture->flags & SDL_SRCCOLORKEY) << paths[i];
        // A surface shared by two slots would enter the set once and pull its size below 417, even
        // though the load count above was right.
        distinct.insert(picture);
    }
    EXPECT_EQ(distinct.size(), 417u) << "placeholder slots share a file, never a surface";

    EXPECT_EQ(releasesOf(built.database), 417u);
}

// Leaves out four files and checks that exactly their slots stay null, that each failed load is
// reported in order, and that only the loaded pictures are released.
TEST(Catalogue, MissingPicturesLeaveEmptySlotsAndTheRestLoads) {
    testSystem();
    const std::set<std::string> leftOut = {"./Knight/Tavrin/FaceHurt.gif", "./Weapon/Null/Null.gif",
                                           "./Weapon/Lance/Tooth/icon.gif",
                                           "./Chi2/Sword/Gold/Chi2R09.gif"};
    _Tiny_Asset_Tree tree(true, leftOut);
    _Built_Catalogue built = buildCatalogue();

    const std::vector<std::string> paths = catalogueLoadOrder();
    // Built by walking the load order instead of copying the set, which is sorted and would name
    // the shared blank only once.
    std::vector<std::string> expectedMissing;
    for (const std::string& path : paths)
        if (leftOut.count(path)) expectedMissing.push_back(path);
    // The other three are one knight's hurt face, one weapon icon and one chi2 frame, so 417 - 28
    // = 389 pictures load.
    EXPECT_EQ(expectedMissing.size(), 28u) << "weapon 0's blank fills 25 slots";
    EXPECT_EQ(missingPaths(built.said), expectedMissing);
    EXPECT_EQ(built.loads, 417u - 28u);

    const std::vector<SDL_Surface* const*> slots = slotsInLoadOrder(*built.database);
    // The equality works both ways: a left-out file must give null and a present one must not.
    for (size_t i = 0; i < slots.size(); ++i)
        EXPECT_EQ(*slots[i] == nullptr, leftOut.count(paths[i]) == 1) << paths[i];
    EXPECT_STREQ(built.database->weapon[0].name, "Null") << "the entry is filled all the same";

    EXPECT_EQ(releasesOf(built.database), 417u - 28u);
}

TEST(Catalogue, WithoutAnAssetTreeEveryFileIsTriedInGroupOrder) {
    testSystem();
    _Tiny_Asset_Tree emptyFolder(false);
    _Built_Catalogue built = buildCatalogue();
    // The full list, repeats included, shows that a failed load never ends the construction early.
    EXPECT_EQ(missingPaths(built.said), catalogueLoadOrder());
    EXPECT_EQ(built.loads, 0u);
    EXPECT_STREQ(built.database->horse[2].name, "RedRabbit Horse");
    // Empty slots must not count as releases.
    EXPECT_EQ(releasesOf(built.database), 0u);
}

// In the game folder, with the generated asset tree: every picture loads and every one is released.
TEST(Catalogue, GameFolderTreeLoadsAndReleasesAlike) {
    testSystem();
    // No small tree is made here, so the test depends on the folder it is started in and skips
    // itself when that has no pictures.
    if (access("./Knight", F_OK) != 0) GTEST_SKIP() << "no asset tree in the working folder";
    _Built_Catalogue built = buildCatalogue();
    EXPECT_EQ(missingPaths(built.said), std::vector<std::string>{}) << "the generated tree is complete";
    EXPECT_EQ(built.loads, 417u);
    const std::vector<std::string> paths = catalogueLoadOrder();
    const std::vector<SDL_Surface* const*> slots = slotsInLoadOrder(*built.database);
    ASSERT_EQ(slots.size(), paths.size());
    // Only presence is checked, as there is no small tree to supply the expected sizes.
    for (size_t i = 0; i < slots.size(); ++i) EXPECT_NE(*slots[i], nullptr) << paths[i];
    EXPECT_EQ(releasesOf(built.database), 417u);
}
