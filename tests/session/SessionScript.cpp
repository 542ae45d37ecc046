#include "session/SessionScript.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "content/Database.h"
#include "duel/ArenaState.h"
#include "game/SceneLoop.h"
#include "shell/System.h"
#include "support/TestSystem.h"

namespace {

// Key presses laid out in time: each action starts where the last one ended, one event a frame,
// since every frame loop takes one event a frame.
class Key_Script {
public:
    Key_Script(Frame_Driver& driver, int start) : driver(driver), at(start) {}

    // Press, hold for `frames` frames, release, and go on from the frame after the release.
    Key_Script& tap(SDLKey key, int frames = 1) {
        driver.press(at, key);
        driver.release(at + frames, key);
        at += frames + 1;
        return *this;
    }
    Key_Script& taps(SDLKey key, int count, int frames = 1) {
        for (int i = 0; i < count; ++i) tap(key, frames);
        return *this;
    }
    Key_Script& press(SDLKey key) {
        driver.press(at++, key);
        return *this;
    }
    Key_Script& release(SDLKey key) {
        driver.release(at++, key);
        return *this;
    }
    Key_Script& wait(int frames) {
        at += frames;
        return *this;
    }
    int now() const { return at; }

private:
    Frame_Driver& driver;
    int at;
};

// In the parameter editor Up and Down act once they have been held for three frames.
constexpr int Line_Hold = 3;

void describeKnight(std::string& line, const _Knight& k) {
    char text[256];
    std::snprintf(text, sizeof text,
                  " | %5u,%5u f%-2d k%-2u h%-2u b%u L%d st%-2d at%-2d ct%-3d cs%-2d ht%-3d %c%c%c%c%c%c%c tap%d mv%u cc%u",
                  k.posX, k.posY, k.facing, k.knightFrame, k.horseFrame, k.bounce, k.chiLevel, k.chargeStep,
                  k.atkTimer, k.chiTimer, k.castTimer, k.horseTimer, k.charging ? 'C' : '-',
                  k.attacking ? 'A' : '-', k.chiActive ? 'X' : '-', k.chi2Ready ? 'R' : '-',
                  k.casting ? 'S' : '-', k.turning ? 'T' : '-', k.braking ? 'B' : '-', k.tapCount, k.moveCount,
                  k.chargeCount);
    line += text;
    line += " [";
    for (const _Chi2_Slot& slot : k.chi2Slot) {
        if (slot.active) {
            std::snprintf(text, sizeof text, "%c%u/%u/%d", slot.toRight ? '>' : '<', slot.frame, slot.timer,
                          slot.cyclesLeft);
            line += text;
        } else {
            line += "-";
        }
        line += ' ';
    }
    line.back() = ']';
}

std::string describeFrame(int frame) {
    _System& system = testSystem();
    char text[160];
    std::snprintf(text, sizeof text, "%5d s%d %c", frame, Scene_idx,
                  (system.screen->flags & SDL_FULLSCREEN) ? 'F' : 'W');
    std::string line = text;
    const _Key_State& key = system.key;
    std::snprintf(text, sizeof text, " keys u%d/%u d%d/%u a%d/%u e%d", key.up, key.upHold, key.down, key.downHold,
                  key.btnA, key.btnAHold, key.esc);
    line += text;
    if (const _Arena_State* arena = runningArena()) {
        const _Knight& one = arena->knight[0];
        std::snprintf(text, sizeof text, " | knight%d horse%d weapon%d chi%d chi2%d ed%d,%d keys%d,%d A=%d", one.knightIndex,
                      one.horseIndex, one.weaponIndex, one.chiIndex, one.chi2Index, one.opMenu, one.opItem,
                      system.redefItem, system.redefState, arena->map[0].keyA);
        line += text;
        // Player 1's tuning, which the parameter editor changes: knight, horse, weapon values.
        std::snprintf(text, sizeof text, " | %u %u %u %d %d %u / %u %u %u %u %u %u / %d %d", one.atkRetard,
                      one.atkChiRetard, one.CastRetard, one.chi2Cdt, one.chi2CycleMax, one.chiLevelRetard, one.speed,
                      one.backwardRetard, one.turnRetard, one.yRetard, one.turnTimer, one.brakeTimer, one.Attack,
                      one.Defence);
        line += text;
        for (const _Knight& knight : arena->knight) describeKnight(line, knight);
    }
    return line;
}

// The opening, left with button A, and the title: its build-up, then the menu through the window
// line, the full-screen line, back to the window, and the start of the duel.
void scriptFrontEnd(Frame_Driver& driver) {
    Key_Script(driver, 40).tap(SDLK_f);                 // the opening ends in frame 40, then the wipe
    Key_Script title(driver, 272);                      // the title's 200th frame
    title.tap(SDLK_DOWN)                                // any key opens the menu
        .wait(16)
        .tap(SDLK_DOWN, 2)                              // line 2: window
        .tap(SDLK_f, 3)                                 // held: the window is set again every frame
        .tap(SDLK_DOWN, 2)                              // line 3: full screen
        .tap(SDLK_f, 3)
        .tap(SDLK_UP, 2)                                // back to the window
        .tap(SDLK_f, 2)
        .tap(SDLK_UP, 2)                                // line 1: start the duel
        .tap(SDLK_f, 2);
}

// The duel, from the arena's first frame on.
void scriptDuel(Frame_Driver& driver, int arenaStart) {
    Key_Script p(driver, arenaStart + 5);
    // Player 1 rides right and brakes; player 2 rides left, away from the side it faces.
    p.press(SDLK_RIGHT).press(SDLK_j).wait(40).release(SDLK_j).wait(20).release(SDLK_RIGHT).wait(20);
    // Player 1 rides up and down together, the later key winning, then diagonally.
    p.press(SDLK_UP).wait(10).press(SDLK_DOWN).wait(10).release(SDLK_UP).wait(5).release(SDLK_DOWN);
    p.press(SDLK_LEFT).press(SDLK_UP).wait(12).release(SDLK_UP).release(SDLK_LEFT).wait(20);
    // Player 1 turns left while charging to level 4 and strikes; player 2 charges to level 1.
    p.press(SDLK_d).wait(10).press(SDLK_v).wait(20).release(SDLK_v).wait(60).release(SDLK_d).wait(30);
    // Player 1 turns right, charges to level 1 during the turn and strikes before it ends.
    p.tap(SDLK_f, 12).wait(30);
    // Half-way through a turn to the left, B and A together reverse it.
    p.press(SDLK_d).wait(6).press(SDLK_f).wait(4).release(SDLK_d).wait(25).release(SDLK_f).wait(30);
    // Player 1 casts; holding C does not cast again. Player 2 casts too.
    p.tap(SDLK_s, 30).tap(SDLK_x).wait(70);
    // Player 1 charges to levels 2 and 3, striking each time, while player 2 rides right.
    p.press(SDLK_l).tap(SDLK_f, 32).wait(20).tap(SDLK_f, 52).release(SDLK_l).wait(40);
    // The pause: player 1 holds Select; player 2's keys are swallowed meanwhile.
    p.press(SDLK_SPACE).wait(3).press(SDLK_i).wait(3).release(SDLK_i).wait(10).release(SDLK_SPACE).wait(20);

    // The parameter editor on player 1's knight: every line of every page, every entry of each kind.
    p.tap(SDLK_e);                                                  // its release lands in the editor
    p.tap(SDLK_DOWN, Line_Hold).tap(SDLK_d).tap(SDLK_d).tap(SDLK_f); // line 1 atkRetard 5 -> 4
    for (int line = 2; line <= 6; ++line) p.tap(SDLK_DOWN, Line_Hold).tap(SDLK_f).tap(SDLK_d);
    p.tap(SDLK_DOWN, Line_Hold).taps(SDLK_f, 4).taps(SDLK_d, 4).taps(SDLK_f, 3); // knights 2, 3, none past 3, 0, back to 3
    p.tap(SDLK_DOWN, Line_Hold).taps(SDLK_f, 2).taps(SDLK_d, 2).tap(SDLK_f);     // chi 1, stop, 0, stop, 1
    p.tap(SDLK_DOWN, Line_Hold).taps(SDLK_f, 3).taps(SDLK_d, 3).taps(SDLK_f, 2); // chi2 1, 2, stop, back, 2
    p.tap(SDLK_UP, Line_Hold).tap(SDLK_UP, Line_Hold).tap(SDLK_UP, Line_Hold);   // to line 6
    p.taps(SDLK_d, 5);                                                            // chiLevelRetard 5 -> 0
    p.tap(SDLK_UP, Line_Hold).tap(SDLK_UP, Line_Hold).taps(SDLK_d, 7);           // chi2Cdt 6 -> -1
    p.taps(SDLK_f, 7);                                                            // and back to 6
    p.taps(SDLK_DOWN, 6, Line_Hold);                                              // lines 5..9, then 0
    p.tap(SDLK_RIGHT);                                                            // horse page
    for (int line = 1; line <= 6; ++line) p.tap(SDLK_DOWN, Line_Hold).tap(SDLK_f).tap(SDLK_d);
    p.tap(SDLK_DOWN, Line_Hold).taps(SDLK_f, 3).taps(SDLK_d, 3).taps(SDLK_f, 2); // horses 1, 2, stop, 0, back to 2
    p.tap(SDLK_UP, Line_Hold).taps(SDLK_d, 10);                                   // brakeTimer 9 -> 0 -> 65535
    p.tap(SDLK_f);                                                                // and back to 0
    p.tap(SDLK_DOWN, Line_Hold).tap(SDLK_DOWN, Line_Hold).tap(SDLK_RIGHT);        // line 0, weapon page
    p.tap(SDLK_DOWN, Line_Hold).tap(SDLK_f).tap(SDLK_d);                          // the description line
    p.tap(SDLK_DOWN, Line_Hold).taps(SDLK_d, 2).taps(SDLK_f, 4).tap(SDLK_d);     // weapons 0, stop, 2, 3, stop, 2
    p.tap(SDLK_DOWN, Line_Hold).taps(SDLK_d, 2).tap(SDLK_f);                      // Attack 0 -> -2 -> -1
    p.tap(SDLK_DOWN, Line_Hold).tap(SDLK_d);                                      // Defence 0 -> -1
    p.tap(SDLK_LEFT).tap(SDLK_LEFT).tap(SDLK_LEFT).tap(SDLK_LEFT);                // lines 3, 2, 1, 0
    p.tap(SDLK_RIGHT).tap(SDLK_UP, Line_Hold).tap(SDLK_LEFT).tap(SDLK_RIGHT);     // page 3: lines -1, -2, -1
    p.tap(SDLK_RIGHT).tap(SDLK_RIGHT);                                            // line 0, then page 0
    p.tap(SDLK_q).wait(5);

    // Ride and brake with braking time 0 and charge with chiLevelRetard 0; then rapid taps of A arm
    // chi2 again and again until all four slots run.
    p.tap(SDLK_RIGHT, 20).wait(10).tap(SDLK_f, 20).wait(20);
    for (int tap = 0; tap < 32; ++tap) p.tap(SDLK_f);
    p.wait(30);

    // The key redefinition screen: give button A the g key, leave, and strike with it. Button A,
    // which started the duel in the title, was let go meanwhile: its first press arms the row.
    p.tap(SDLK_F1).taps(SDLK_DOWN, 4).wait(2);                // row 4, button A
    p.press(SDLK_f).release(SDLK_f).press(SDLK_g).release(SDLK_g);
    p.taps(SDLK_UP, 5).press(SDLK_g).wait(2).release(SDLK_g); // "Done & Exit", chosen with g
    p.wait(10).tap(SDLK_g, 15).wait(30).tap(SDLK_f, 15).wait(20);

    // Player 2's Escape ends the game.
    p.tap(SDLK_ESCAPE);
}

} // namespace

void scriptSession(Frame_Driver& driver, _Session_Digest& digest) {
    scriptFrontEnd(driver);
    auto arenaStart = std::make_shared<int>(0);
    driver.onFrame([&driver, &digest, arenaStart](int frame) {
        if (*arenaStart == 0 && runningArena()) {
            *arenaStart = frame;
            scriptDuel(driver, frame);
        }
        digest.lines.push_back(describeFrame(frame));
    });
}

void playSession(_Session_Digest& digest, const std::function<void(int frame)>& afterEachFrame) {
    _System& system = testSystem();
    resetGameState(system);
    std::srand(1);
    _Database database;
    Frame_Driver driver(20000);
    scriptSession(driver, digest);
    if (afterEachFrame) driver.onFrame(afterEachFrame);
    Game_Loop(system, database);
}
