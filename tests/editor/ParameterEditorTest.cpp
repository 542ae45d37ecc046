/*
 * Runs Player_Editor frame by frame on a hand-filled knight and checks what it leaves in that
 * knight and on the screen. A test queues its events in a Frame_Driver, mostly through _Script,
 * which keeps track of the frames, and then calls run(). That call returns once q has closed the
 * editor, or throws Frame_Limit when the driver's frames run out, so events and frame callbacks
 * have to be set up before it. The cursor is read back from the knight: opMenu is the page and
 * opItem the line.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "duel/Loadout.h"
#include "editor/EditorFixture.h"
#include "editor/EditorPages.h"
#include "editor/ParameterEditor.h"
#include "support/FrameDriver.h"
#include "support/Pixels.h"
#include "text/FontFolder.h"
#include "text/ToolScreenProbe.h"

namespace {

// The cursor moves of the tests: an arrow tapped, or Down held too briefly or long.
enum _Move { Up, Down, Left, Right, ShortDown, LongDown };

// Key taps one after another, one event polled per frame. The editor polls before pacing, so an
// event pushed after pacing call `at` is seen in frame at + 1.
struct _Script {
    Frame_Driver& driver;
    // The pacing call that takes the next key. Each tap moves it past its own release, so two taps
    // never share a frame.
    int at = 0;

    // With `at` 0 and held 1, the press is seen in frame 1 and the release in frame 2, and `at`
    // ends at 2. The key is thus down for exactly `held` frames.
    void tap(SDLKey key, int held = 1) {
        driver.press(at, key);
        driver.release(at + held, key);
        at += held + 1;
    }
    // Up and Down act on the third frame held.
    void line(SDLKey key) { tap(key, 3); }
    // ShortDown lets go after two frames, one too few to move the cursor. LongDown holds for
    // twelve, which shows that a held key does not repeat the move.
    void move(_Move move) {
        switch (move) {
        case Up: line(SDLK_UP); break;
        case Down: line(SDLK_DOWN); break;
        case ShortDown: tap(SDLK_DOWN, 2); break;
        case LongDown: tap(SDLK_DOWN, 12); break;
        case Left: tap(SDLK_LEFT); break;
        case Right: tap(SDLK_RIGHT); break;
        }
    }
    // Pages have to be turned before going down: once the cursor is on a line, Right moves the
    // line and no longer turns the page.
    void goTo(int page, int line) {
        for (int i = 0; i < page; ++i) tap(SDLK_RIGHT);
        for (int i = 0; i < line; ++i) this->line(SDLK_DOWN);
    }
    // Pressing q ends the editor at the end of the frame that polls it.
    int close() {
        driver.press(at, SDLK_q);
        // This is also the number of frames the editor runs: with `at` 24, q is polled in frame 25
        // and the driver counts 25.
        return at + 1;
    }
};

class ParameterEditor : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameState(system);
        // Black marks what the editor has not drawn on, so a test can tell its box from the screen
        // around it.
        SDL_FillRect(system.screen, nullptr, 0);
        knight = handKnight();
    }
    void run() { Player_Editor(system, knight, *database); }

    _System& system = testSystem();
    _Database* database = &testDatabase(); // built in the game folder, before the font tree
    _Font_Tree fonts;
    _Knight knight;
};

} // namespace

TEST_F(ParameterEditor, OpeningBoxGrowsToItsFullSizeAndQClosesAtTheEndOfTheFrame) {
    // Leftovers of an earlier visit, which the editor has to clear on opening.
    knight.opMenu = 2;
    knight.opItem = 3;
    const _Font_Tally before = fontTally;
    Frame_Driver driver(100);
    std::vector<_Box_Seen> seen;
    std::vector<Sint16> cursor;
    driver.onFrame([&](int) {
        seen.push_back(seenBox(system.screen));
        cursor.push_back(Sint16(knight.opMenu * 100 + knight.opItem));
    });
    driver.press(20, SDLK_q);
    run();

    EXPECT_EQ(driver.frames(), 21) << "q polled in frame 21 closes the editor after that frame";
    // Guards the loop below, which indexes `seen` by the frames of the opening.
    ASSERT_GE(seen.size(), std::size(Opening_Box_Heights));
    for (size_t frame = 0; frame < std::size(Opening_Box_Heights); ++frame) {
        const int size = Opening_Box_Heights[frame];
        EXPECT_EQ(seen[frame].outerHeight, size) << "frame " << frame + 1;
        EXPECT_EQ(seen[frame].outerWidth, size) << "frame " << frame + 1;
        // The box grows evenly around x 320. At its full 460 pixels the left edge is at 320 - 230
        // = 90, as checked after the loop, and the inside starts at 95.
        EXPECT_EQ(seen[frame].outerLeft, 320 - size / 2) << "frame " << frame + 1;
        EXPECT_EQ(seen[frame].innerLeft, 320 - size / 2 + 5) << "a five-pixel frame, frame " << frame + 1;
    }
    EXPECT_EQ(seen.back().outerLeft, 90);
    EXPECT_EQ(pixelAt(system.screen, 319, 10), (_Rgb{255, 255, 255})) << "top edge at y 10";
    EXPECT_EQ(pixelAt(system.screen, 10, 238), (_Rgb{0, 0, 0})) << "outside the box the arena stays";
    EXPECT_EQ(cursor.front(), 0) << "the editor opens on the knight page with no line";
    // The tally runs on over the whole program, so only its growth since `before` counts. Equal
    // growth on both sides means no font outlives the editor.
    EXPECT_EQ(fontTally.loaded - before.loaded, 7u);
    EXPECT_EQ(fontTally.released - before.released, 7u) << "its fonts are released on closing";
}

TEST_F(ParameterEditor, OnlyTheQKeyClosesIt) {
    struct Pushed {
        int frame;
        SDL_Event event;
    };
    struct Case {
        const char* name;
        std::vector<Pushed> events;
        int closesAfter; // the frame it closes after; 0 when it stays open
    };
    const Case cases[] = {
        {"q pressed", {{3, keyEvent(SDL_KEYDOWN, SDLK_q)}}, 4},
        {"q released", {{3, keyEvent(SDL_KEYUP, SDLK_q)}}, 4},
        {"another key", {{3, keyEvent(SDL_KEYDOWN, SDLK_w)}}, 0},
        {"a mouse event carrying 113", {{3, mouseEventCarrying(SDLK_q)}}, 0},
        // Frame 4 takes q's release, which waited behind button C (s), and then button B (d): the
        // release still closes.
        {"q released in a frame that takes another key after it",
         {{2, keyEvent(SDL_KEYDOWN, SDLK_s)}, {2, keyEvent(SDL_KEYUP, SDLK_q)}, {3, keyEvent(SDL_KEYDOWN, SDLK_d)}},
         4},
        // w is no key of the editor's: it takes no frame's turn, and q comes in the same frame.
        {"q pressed behind a key the editor does not read",
         {{2, keyEvent(SDL_KEYDOWN, SDLK_w)}, {2, keyEvent(SDL_KEYDOWN, SDLK_q)}}, 3},
    };
    // The mouse case proves something only if its bytes, read as a key event, do give q. Otherwise
    // the editor would stay open even if it never looked at the event's type.
    ASSERT_EQ(mouseEventCarrying(SDLK_q).key.keysym.sym, SDLK_q);
    for (const Case& c : cases) {
        resetGameState(system);
        Frame_Driver driver(30);
        for (const Pushed& pushed : c.events) driver.push(pushed.frame, pushed.event);
        // An editor that stays open would run forever; the driver ends it by throwing after 30
        // frames, so the exception is the proof that nothing closed it.
        if (c.closesAfter) {
            run();
            EXPECT_EQ(driver.frames(), c.closesAfter) << c.name;
        } else {
            EXPECT_THROW(run(), Frame_Limit) << c.name;
        }
    }
}

TEST_F(ParameterEditor, PageAndLineMovesWrapPerPage) {
    struct Case {
        const char* name;
        std::vector<_Move> moves;
        Sint16 page, line;
    };
    // Right and Left turn the page only while the line is 0; on any other line, negative ones
    // included, they step the line. So Down, Right, Right, Left goes 1, 2, 3, 2, and Up, Right,
    // Right on the knight page goes to 9, to 0 and then to page 1.
    const Case cases[] = {
        {"Right turns the page", {Right}, 1, 0},
        {"Right cycles 0 1 2 3 0", {Right, Right, Right, Right}, 0, 0},
        {"Left from page 0 goes to 3", {Left}, 3, 0},
        {"Left twice goes to 2", {Left, Left}, 2, 0},
        {"Down on the third frame held", {Down}, 0, 1},
        {"a short Down does nothing", {ShortDown}, 0, 0},
        {"a long Down moves once", {LongDown}, 0, 1},
        {"Up from line 0 of the knight page", {Up}, 0, 9},
        {"Up from line 0 of the horse page", {Right, Up}, 1, 7},
        {"Up from line 0 of the weapon page", {Right, Right, Up}, 2, 4},
        {"Up on the empty page gives -1", {Left, Up}, 3, -1},
        {"Left moves the line on the empty page", {Left, Up, Left}, 3, -2},
        {"Right brings it back to 0, then turns the page", {Left, Up, Right, Right}, 0, 0},
        {"with a line, Right and Left move the line", {Down, Right, Right, Left}, 0, 2},
        {"Right on knight line 9 goes to 0, then the page", {Up, Right, Right}, 1, 0},
        {"Down from knight line 9 goes to 0", {Up, Down, Down}, 0, 1},
        {"Down from horse line 7 goes to 0", {Right, Up, Down}, 1, 0},
        {"Left from weapon line 1 goes to 0, then the page", {Right, Right, Down, Left, Left}, 1, 0},
    };
    for (const Case& c : cases) {
        knight = handKnight();
        Frame_Driver driver(400);
        _Script script{driver};
        for (_Move move : c.moves) script.move(move);
        script.close();
        run();
        EXPECT_EQ(knight.opMenu, c.page) << c.name;
        EXPECT_EQ(knight.opItem, c.line) << c.name;
    }
}

TEST_F(ParameterEditor, ButtonsAAndBChangeTheLinesValue) {
    // Reads and writes one knight field of either width as a plain number.
    struct Field {
        // Exactly one of the two pointers is set, the other is null; get and set pick the field by
        // testing `wide`.
        Uint16 _Knight::*wide;
        Sint16 _Knight::*signedField;
        int get(const _Knight& k) const { return wide ? int(k.*wide) : int(k.*signedField); }
        void set(_Knight& k, int v) const {
            if (wide) k.*wide = Uint16(v);
            else k.*signedField = Sint16(v);
        }
    };
    // These two build a Field from a member pointer of either type, so the table can mix unsigned
    // and signed fields.
    auto u = [](Uint16 _Knight::*field) { return Field{field, nullptr}; };
    auto s = [](Sint16 _Knight::*field) { return Field{nullptr, field}; };
    struct Case {
        int page, line;
        SDLKey button; // f is A, d is B
        Field field;
        int before, after;
        const char* shown; // the line's text afterwards, when it matters
    };
    // Tuning and attack values have no limits and wrap at the width of their field: 0 less 1 is
    // 65535 in an unsigned one and -1 in a signed one, and 32767 plus 1 is -32768.
    const Case cases[] = {
        {0, 1, SDLK_f, u(&_Knight::atkRetard), 7, 8, "atkRetard: 8"},
        {0, 1, SDLK_d, u(&_Knight::atkRetard), 0, 65535, "atkRetard:65535"},
        {0, 2, SDLK_f, u(&_Knight::atkChiRetard), 8, 9, nullptr},
        {0, 3, SDLK_d, u(&_Knight::CastRetard), 9, 8, nullptr},
        {0, 4, SDLK_d, s(&_Knight::chi2Cdt), 0, -1, "chi2Cdt:-1"},
        {0, 5, SDLK_f, s(&_Knight::chi2CycleMax), 32767, -32768, nullptr},
        {0, 6, SDLK_d, u(&_Knight::chiLevelRetard), 1, 0, "chiLevelRetard: 0"},
        {0, 6, SDLK_f, u(&_Knight::chiLevelRetard), 65535, 0, nullptr},
        {1, 1, SDLK_f, u(&_Knight::speed), 4, 5, "speed: 5"},
        {1, 2, SDLK_d, u(&_Knight::backwardRetard), 0, 65535, "backwardRetard:65535"},
        {1, 3, SDLK_f, u(&_Knight::turnRetard), 2, 3, nullptr},
        {1, 4, SDLK_d, u(&_Knight::yRetard), 1, 0, nullptr},
        {1, 5, SDLK_f, u(&_Knight::turnTimer), 12, 13, nullptr},
        {1, 6, SDLK_d, u(&_Knight::brakeTimer), 10, 9, nullptr},
        {2, 3, SDLK_f, s(&_Knight::Attack), 5, 6, "Attack:  6"},
        {2, 4, SDLK_d, s(&_Knight::Defence), 0, -1, "Defence: -1"},
        // Catalogue steps stop at both ends.
        {0, 7, SDLK_f, s(&_Knight::knightIndex), 1, 2, "Knight Index: 2"},
        {0, 7, SDLK_f, s(&_Knight::knightIndex), 3, 3, nullptr},
        {0, 7, SDLK_d, s(&_Knight::knightIndex), 1, 0, nullptr},
        {0, 7, SDLK_d, s(&_Knight::knightIndex), 0, 0, nullptr},
        {0, 8, SDLK_f, s(&_Knight::chiIndex), 0, 1, nullptr},
        {0, 8, SDLK_f, s(&_Knight::chiIndex), 1, 1, nullptr},
        {0, 8, SDLK_d, s(&_Knight::chiIndex), 1, 0, nullptr},
        {0, 8, SDLK_d, s(&_Knight::chiIndex), 0, 0, nullptr},
        {0, 9, SDLK_f, s(&_Knight::chi2Index), 1, 2, nullptr},
        {0, 9, SDLK_f, s(&_Knight::chi2Index), 2, 2, nullptr},
        {0, 9, SDLK_d, s(&_Knight::chi2Index), 2, 1, nullptr},
        {0, 9, SDLK_d, s(&_Knight::chi2Index), 0, 0, nullptr},
        {1, 7, SDLK_f, s(&_Knight::horseIndex), 1, 2, nullptr},
        {1, 7, SDLK_f, s(&_Knight::horseIndex), 2, 2, nullptr},
        {1, 7, SDLK_d, s(&_Knight::horseIndex), 1, 0, nullptr},
        {1, 7, SDLK_d, s(&_Knight::horseIndex), 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.page) + ":" + std::to_string(c.line) +
                                 (c.button == SDLK_f ? " A" : " B") + " from " + std::to_string(c.before);
        knight = handKnight();
        // Set after the knight is refilled, which would overwrite it, and before run(), so the
        // editor opens with this value.
        c.field.set(knight, c.before);
        Frame_Driver driver(400);
        _Script script{driver};
        if (c.page == 3) script.tap(SDLK_LEFT);
        else script.goTo(c.page, c.line);
        script.tap(c.button);
        script.close();
        run();
        // The value check means something only if the keys led to the intended line. This also
        // shows that the button itself did not move the cursor.
        ASSERT_EQ(knight.opMenu, c.page) << name;
        ASSERT_EQ(knight.opItem, c.line) << name;
        EXPECT_EQ(c.field.get(knight), c.after) << name;
        if (c.shown) {
            EXPECT_EQ(editorLineText(knight, c.page, c.line), c.shown) << name;
        }
    }
}

namespace {

// Everything buttons A and B could change in a knight: tuning values, attack values and entries.
std::vector<int> editableFields(const _Knight& k) {
    // Gathered in one list so that a single comparison also catches a change to some field other
    // than the one the cursor might suggest.
    return {k.atkRetard,   k.atkChiRetard,   k.CastRetard, k.chi2Cdt,    k.chi2CycleMax, k.chiLevelRetard,
            k.speed,       k.backwardRetard, k.turnRetard, k.yRetard,    k.turnTimer,    k.brakeTimer,
            k.Attack,      k.Defence,        k.knightIndex, k.chiIndex,  k.chi2Index,    k.horseIndex,
            k.weaponIndex, k.weaponType};
}

} // namespace

TEST_F(ParameterEditor, ButtonsOnLinesWithoutAValueChangeNothing) {
    struct Case {
        const char* name;
        std::vector<_Move> moves;
        SDLKey button;
        Sint16 page, line;
    };
    const Case cases[] = {
        {"A with no line on the knight page", {}, SDLK_f, 0, 0},
        {"B with no line on the knight page", {}, SDLK_d, 0, 0},
        {"A with no line on the horse page", {Right}, SDLK_f, 1, 0},
        {"B with no line on the weapon page", {Right, Right}, SDLK_d, 2, 0},
        {"A on the weapon's description", {Right, Right, Down}, SDLK_f, 2, 1},
        {"B on the weapon's description", {Right, Right, Down}, SDLK_d, 2, 1},
        {"A on line 1 of the empty page", {Left, Down}, SDLK_f, 3, 1},
        {"B on line 7 of the empty page", {Left, Down, Down, Down, Down, Down, Down, Down}, SDLK_d, 3, 7},
        {"A on line -1 of the empty page", {Left, Up}, SDLK_f, 3, -1},
    };
    for (const Case& c : cases) {
        knight = handKnight();
        const std::vector<int> before = editableFields(knight);
        Frame_Driver driver(400);
        _Script script{driver};
        for (_Move move : c.moves) script.move(move);
        script.tap(c.button);
        script.close();
        run();
        ASSERT_EQ(knight.opMenu, c.page) << c.name;
        ASSERT_EQ(knight.opItem, c.line) << c.name;
        EXPECT_EQ(editableFields(knight), before) << c.name;
    }
}

TEST_F(ParameterEditor, EntryStepsTakeTheCataloguesEntry) {
    Frame_Driver driver(400);
    _Script script{driver};
    // Seven Downs of four frames each bring the cursor to the knight index, so A is seen in frame
    // 29 and steps the index from 1 to 2.
    script.goTo(0, 7);
    script.tap(SDLK_f);
    script.close();
    run();
    ASSERT_EQ(knight.knightIndex, 2);
    const _Knight_Data& entry = database->knight[2];
    EXPECT_EQ(knight.knightName, entry.name);
    EXPECT_EQ(knight.atkRetard, entry.atkRetard) << "the knight's tuning comes from the catalogue";
    EXPECT_EQ(knight.chiLevelRetard, entry.chiLevelRetard);
    EXPECT_EQ(knight.weaponIndex, 1) << "the weapon stays";
}

TEST_F(ParameterEditor, WeaponStepsFindTheWeaponsTheKnightMayCarry) {
    struct Case {
        const char* name;
        Uint16 weaponType;
        Sint16 weaponIndex;
        std::vector<SDLKey> buttons;
        std::vector<Sint16> indexAfterEach;
    };
    // Weapon 0 is of kind 0 and weapons 1 to 3 are of kind 1. A knight of kind 0 holding weapon 1
    // finds no match at 2 or 3 and stays, then B takes him to 0, from where A finds nothing again.
    // A lance knight may step down to 0 as well.
    const Case cases[] = {
        {"a lance knight steps up to 3 and stops", 1, 0,
         {SDLK_f, SDLK_f, SDLK_f, SDLK_f}, {1, 2, 3, 3}},
        {"and back down to 0, where it stops", 1, 3,
         {SDLK_d, SDLK_d, SDLK_d, SDLK_d}, {2, 1, 0, 0}},
        {"knight 0 with a lance: A finds nothing, B goes to 0", 0, 1,
         {SDLK_f, SDLK_d, SDLK_f}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        knight = handKnight();
        knight.weaponType = c.weaponType;
        IniWeapon(0, knight, *database);
        // Comes after IniWeapon so that the case's own index is the one the editor starts from.
        knight.weaponIndex = c.weaponIndex;
        Frame_Driver driver(400);
        _Script script{driver};
        script.goTo(2, 2);
        std::vector<int> afterFrames;
        for (SDLKey button : c.buttons) {
            script.tap(button);
            // goTo(2, 2) leaves `at` at 12, so the first press is seen in frame 13. The tap moves
            // `at` on to 14, and 14 - 1 is that frame again.
            afterFrames.push_back(script.at - 1); // the frame that polled the press
        }
        std::vector<Sint16> indexAfterEach;
        // The index has to be caught while the editor runs, as only its last value is left
        // afterwards. The callback goes by frame numbers worked out beforehand, and both lists it
        // refers to outlive run().
        driver.onFrame([&](int frame) {
            for (int after : afterFrames) {
                if (frame == after) indexAfterEach.push_back(knight.weaponIndex);
            }
        });
        script.close();
        run();
        EXPECT_EQ(indexAfterEach, c.indexAfterEach) << c.name;
        EXPECT_EQ(knight.weaponName, database->weapon[knight.weaponIndex].name) << c.name;
    }
}

TEST_F(ParameterEditor, DrawsItsTextInPlaceAndKeysLandInTheKnight) {
    Frame_Driver driver(100);
    _Script script{driver};
    // Late enough for the box to be full grown, so that the text is in its final place. Down is
    // then seen in frame 19, f in frame 23 and q in frame 25.
    script.at = 18;
    script.line(SDLK_DOWN);
    driver.press(script.at, SDLK_f); // held while the editor closes
    script.at += 2;
    const int closing = script.close();
    run();
    ASSERT_EQ(driver.frames(), closing);
    // The test font's glyphs are solid blocks one pixel in and two pixels down from the pen.
    struct Case {
        const char* what;
        int x, y;
        _Rgb colour;
    };
    const Case cases[] = {
        {"title in red at (110, 20)", 111, 22, {255, 125, 125}},
        {"line 1 in white at (110, 40)", 111, 42, {255, 255, 255}},
        {"line 7 in green at (110, 160)", 111, 162, {0, 230, 100}},
        {"cursor in cyan at (100, 40)", 101, 42, {25, 245, 255}},
        {"status line in red at (360, 10)", 361, 12, {255, 125, 125}},
        {"key line in green at (200, 0)", 201, 2, {0, 230, 100}},
        {"nothing on line 10", 111, 222, {102, 102, 238}},
    };
    for (const Case& c : cases) EXPECT_EQ(pixelAt(system.screen, c.x, c.y), c.colour) << c.what;
    // No release of f was ever queued, so the flag has to outlast the editor.
    EXPECT_EQ(knight.key.btnA, 1) << "f is still held in the knight's own key state";
    EXPECT_GE(knight.key.btnAHold, 1);
}

// Over the panel: the face, the horse, the rider and the weapon over it, each its entry's first
// picture, and on the weapon page the weapon's icon under the face.
TEST_F(ParameterEditor, ShowsTheLoadoutsFirstPicturesAndTheWeaponIcon) {
    // Later_Slot fills the picture slots after the first, so its colour gives away an editor that
    // draws a wrong frame. Part_Count is the number of parts and, in a probe, stands for the bare
    // panel.
    enum Part { Face, Horse, Rider, Weapon, Icon, Later_Slot, Part_Count };
    const _Rgb colours[Part_Count] = {{250, 0, 0}, {0, 250, 0}, {250, 250, 0}, {0, 250, 250}, {250, 0, 250}, {90, 60, 30}};
    // The sizes make the pictures overlap only in part, so both the order of drawing and each
    // picture alone can be probed. The rider covers y 250 to 319 and the horse begins at 310:
    // (305, 315) tests which is on top, (350, 340) the horse alone. Later_Slot is large enough to
    // cover the probes of the face, horse, rider and weapon.
    const SDL_Rect sizes[Part_Count] = {{0, 0, 20, 20}, {0, 0, 60, 60}, {0, 0, 40, 70},
                                        {0, 0, 20, 20}, {0, 0, 130, 20}, {0, 0, 60, 70}};
    SDL_Surface* pictures[Part_Count];
    for (int p = 0; p < Part_Count; ++p) pictures[p] = solidPicture(sizes[p].w, sizes[p].h, colours[p]);
    const _Rgb panel{102, 102, 238};

    struct Probe {
        const char* what;
        int x, y;
        Part part;   // Part_Count: the panel shows
    };
    // Face at (430, 25), horse at (300, 310), rider and weapon at (300, 250), icon at (320, 40).
    const Probe everywhere[] = {
        {"the face", 435, 30, Face},         {"the weapon over the rider", 305, 255, Weapon},
        {"the rider", 330, 255, Rider},       {"the rider over the horse", 305, 315, Rider},
        {"the horse", 350, 340, Horse},
    };
    struct Case {
        const char* name;
        int rights;   // pages turned
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"knight page: no icon", 0, {{"no icon", 330, 50, Part_Count}}},
        {"weapon page: the icon, under the face", 2, {{"the icon", 330, 50, Icon}, {"the face over the icon", 440, 42, Face}}},
    };
    for (const Case& c : cases) {
        resetGameState(system); // the last case's closing q is no longer the event polled last
        knight = handKnight();
        // Every slot gets the later picture first, and slot 0 is overwritten below; the other way
        // round the first pictures would be lost.
        for (SDL_Surface*& p : knight.faceImage) p = pictures[Later_Slot];
        for (SDL_Surface*& p : knight.horseImage) p = pictures[Later_Slot];
        for (SDL_Surface*& p : knight.knightImage) p = pictures[Later_Slot];
        for (SDL_Surface*& p : knight.weaponImage) p = pictures[Later_Slot];
        knight.faceImage[0] = pictures[Face];
        knight.horseImage[0] = pictures[Horse];
        knight.knightImage[0] = pictures[Rider];
        knight.weaponImage[0] = pictures[Weapon];
        // Set for the knight page too, so that the icon is absent there because of the page and
        // not for want of a picture.
        knight.weaponIcon = pictures[Icon];
        Frame_Driver driver(100);
        _Script script{driver};
        script.at = 17; // the box is full grown
        script.goTo(c.rights, 0);
        script.close();
        run();
        ASSERT_EQ(knight.opMenu, c.rights) << c.name;
        // The loadout's pictures are expected on both pages, so their probes are joined with the
        // case's own.
        std::vector<Probe> probes(std::begin(everywhere), std::end(everywhere));
        probes.insert(probes.end(), c.probes.begin(), c.probes.end());
        for (const Probe& p : probes) {
            // Part_Count lies past the end of `colours`, so it has to be turned into the panel's
            // colour before indexing.
            EXPECT_EQ(pixelAt(system.screen, p.x, p.y), p.part == Part_Count ? panel : colours[p.part])
                << c.name << ": " << p.what;
        }
    }
    // Both cases share these pictures and the knight merely points at them, so they are freed
    // once, after the last run.
    for (SDL_Surface* picture : pictures) SDL_FreeSurface(picture);
}
