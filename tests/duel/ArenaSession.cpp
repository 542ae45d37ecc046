/*
 * Turns a byte string into a play session of the real arena and checks both knights after every
 * paced frame in which an arena is running. The frame callback does the work: it compares each
 * knight with its copy from the frame before, notes the first broken rule, then lets the script
 * read more bytes and queue keys or alter player 1's knight. The check comes before the script
 * step, so a change made by the script is judged only after the arena has run with it. A session
 * ends by an exception thrown through the arena's loop, either when the script is played out, a
 * rule breaks or the frame limit is reached.
 */
#include "ArenaSession.h"

#include <SDL/SDL_mixer.h>
#include <cstdio>
#include <iterator>
#include <vector>

#include "content/Database.h"
#include "duel/Arena.h"
#include "duel/ArenaState.h"
#include "duel/Loadout.h"
#include "shell/System.h"
#include "support/FrameDriver.h"
#include "support/TestSystem.h"

namespace {

// Both players' keys and the hot keys; Escape is left out, as it only ends the game.
constexpr SDLKey Keys[] = {
    SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_f, SDLK_d, SDLK_s, SDLK_a, SDLK_RETURN, SDLK_SPACE,
    SDLK_i,  SDLK_k,    SDLK_j,    SDLK_l,     SDLK_v, SDLK_c, SDLK_x, SDLK_z, SDLK_o,      SDLK_p,
    SDLK_e,  SDLK_F1,   SDLK_q,
};
constexpr int Key_Count = int(std::size(Keys));
// The editor reads the arrows and buttons A (f) and B (d) of the fixed key map.
constexpr SDLKey Editor_Keys[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_f, SDLK_d};

// Every value the editor's pages let player 1 raise and lower.
struct _Tuning {
    // Each row sets one of these two member pointers and leaves the other null; the one that is
    // set tells which type the 16-bit value is stored as.
    Uint16 _Knight::*unsignedValue;
    Sint16 _Knight::*signedValue;
};
const _Tuning Tunings[] = {
    {&_Knight::atkRetard, nullptr},      {&_Knight::atkChiRetard, nullptr}, {&_Knight::CastRetard, nullptr},
    {nullptr, &_Knight::chi2Cdt},        {nullptr, &_Knight::chi2CycleMax}, {&_Knight::chiLevelRetard, nullptr},
    {&_Knight::speed, nullptr},          {&_Knight::backwardRetard, nullptr}, {&_Knight::turnRetard, nullptr},
    {&_Knight::yRetard, nullptr},        {&_Knight::turnTimer, nullptr},    {&_Knight::brakeTimer, nullptr},
    {nullptr, &_Knight::Attack},         {nullptr, &_Knight::Defence},
};

// Pairs a loader with the number of entries it accepts, so a script byte can be reduced to a valid
// index.
struct _Entry_Kind {
    void (*take)(short, _Knight&, _Database&);
    int count;
};
const _Entry_Kind Entry_Kinds[] = {
    {IniKnight, Knight_Count}, {IniHorse, Horse_Count}, {IniWeapon, Weapon_Count},
    {IniChi, Chi_Count},       {IniChi2, Chi2_Count},
};

// Thrown from the frame callback to unwind out of GL002, and caught in playArenaSession. It
// carries nothing, as the result is already in the session.
struct Session_Over {};

constexpr int Closing_Frames = 40; // after the last byte, so the last changes are played out

// Reads the bytes as a script, a few at a time, whenever the waiting it asked for is over.
class _Script {
public:
    // Keeps pointers into the caller's bytes and references to the driver and database, so all of
    // them must outlive the script.
    _Script(const uint8_t* data, size_t size, Frame_Driver& driver, _Database& database)
        : at(data), end(data + size), driver(driver), database(database) {}

    // Called after every paced frame.
    void step(int frame) {
        // A wait of 2 set in frame 10 is counted down in frames 11 and 12, and the next operation
        // runs in frame 13. Operations that leave the wait at 0 run together in one frame.
        if (wait > 0) {
            --wait;
            return;
        }
        while (wait == 0 && at < end) runOne(frame);
        // The closing count starts only when the last wait has run out too, so queued taps are
        // finished before the session ends.
        if (at >= end && wait == 0 && ++closing > Closing_Frames) throw Session_Over();
    }

private:
    // Reads 0 past the end, so an operation cut off by the end of the input still runs, with zeros
    // for its missing operands.
    int next() { return at < end ? *at++ : 0; }

    // Moves `frame` to the one after the release, so consecutive taps never overlap.
    void tap(int& frame, SDLKey key, int held) {
        driver.press(frame, key);
        driver.release(frame + held, key);
        frame += held + 1;
    }

    void runOne(int frame) {
        _Arena_State* arena = runningArena();
        const int op = next();
        // Tested before the switch, because 255 % 10 would otherwise select the tuning change. The
        // bytes FF 05 wait 640 frames.
        if (op == 0xFF) { // a long wait: a chi, a cast or a brake set to last long has time to run
            wait = next() * 128;
            return;
        }
        switch (op % 10) {
        case 0: case 1: case 2: case 3: { // one key goes down or up
            // The top bit of the second byte chooses release or press, the rest the key. The
            // operation byte also gives the wait: 0x21 is 33, so case 3, then 2 frames of waiting.
            const int which = next();
            const SDL_Event event = keyEvent(which & 0x80 ? SDL_KEYUP : SDL_KEYDOWN, Keys[(which & 0x7F) % Key_Count]);
            driver.push(frame, event);
            wait = op >> 4;
            break;
        }
        case 4:
            wait = next();
            break;
        case 5: { // an editor change of a tuning value, to anything
            const _Tuning& t = Tunings[next() % std::size(Tunings)];
            // Nothing is clamped: a value of 65535 is stored as 65535 in an unsigned field and as
            // -1 in a signed one.
            const int value = next() | next() << 8;
            if (!arena) break;
            if (t.unsignedValue) arena->knight[0].*t.unsignedValue = Uint16(value);
            else arena->knight[0].*t.signedValue = Sint16(value);
            break;
        }
        case 6: { // an editor change of a catalogue entry
            const _Entry_Kind& kind = Entry_Kinds[next() % std::size(Entry_Kinds)];
            const int entry = next() % kind.count;
            if (arena) kind.take(short(entry), arena->knight[0], database);
            break;
        }
        case 7: { // a burst of taps, more than SDL's queue holds when long
            const int count = next() * 2;
            const int first = next();
            // Walks through the key table from `first`, wrapping at its end, with all events
            // queued for the same frame. A count byte of 3 gives 6 keys and 12 events.
            for (int n = 0; n < count; ++n) {
                driver.push(frame, keyEvent(SDL_KEYDOWN, Keys[(first + n) % Key_Count]));
                driver.push(frame, keyEvent(SDL_KEYUP, Keys[(first + n) % Key_Count]));
            }
            break;
        }
        case 8: { // the editor opened with e, worked with its keys, closed with q
            int t = frame;
            tap(t, SDLK_e, 1);
            for (int n = next() % 16; n > 0; --n) {
                const SDLKey key = Editor_Keys[next() % std::size(Editor_Keys)];
                tap(t, key, 1 + next() % 4);
            }
            tap(t, SDLK_q, 1);
            // Waits for as many frames as the taps take, so no later operation mixes its keys into
            // the editor's.
            wait = t - frame;
            break;
        }
        case 9: { // the key screen opened with F1, one row given a new key, left through Done & Exit
            if (!arena) break;
            const _Key_State_MP& map = arena->map[0];
            const int row = next() % 12;
            const SDLKey chosen = Keys[next() % Key_Count];
            const SDLKey down = SDLKey(map.keyDown), a = SDLKey(map.keyA);
            // Row 0 redefines the up key and row 4 button A, so the way out must use the new key
            // if that row was the one changed. The other keys are read from the map before the
            // screen opens.
            const SDLKey up = row == 0 ? chosen : SDLKey(map.keyUp);
            const SDLKey aAfter = row == 4 ? chosen : a;
            int t = frame;
            tap(t, SDLK_F1, 1);
            for (int n = 0; n < row; ++n) tap(t, down, 1);
            tap(t, a, 1);       // arms the row; the release opens the wait
            tap(t, chosen, 1);  // the row's new key
            // One tap more than the way down took: from row 4, four taps reach row 0 and the fifth
            // goes past it to the exit.
            for (int n = 0; n <= row; ++n) tap(t, up, 1);
            tap(t, aAfter, 1);
            wait = t - frame;
            break;
        }
        }
    }

    const uint8_t* at;
    const uint8_t* end;
    Frame_Driver& driver;
    _Database& database;
    int wait = 0;
    int closing = 0;
};

std::string describe(const char* rule, const _Knight& k) {
    // Longer text would be cut to fit by snprintf, and the return copies it into a string before
    // the buffer goes.
    char text[256];
    std::snprintf(text, sizeof text,
                  "%s (facing %d turning %d horseFrame %u knightFrame %u chiFrame %u chiTimer %d chiLevel %d "
                  "braking %d horseTimer %d casting %d castTimer %d)",
                  rule, k.facing, k.turning, k.horseFrame, k.knightFrame, k.chiFrame, k.chiTimer, k.chiLevel,
                  k.braking, k.horseTimer, k.casting, k.castTimer);
    return text;
}

} // namespace

// Returns at the first rule that fails, so later ones go unreported. The picture indexes are
// compared with the arrays' own sizes, and only the chi timer needs `before`.
std::string brokenKnightRule(const _Knight& now, const _Knight& before) {
    const bool turningFacing = now.facing == Turning_Right || now.facing == Turning_Left;
    if (!turningFacing && now.facing != Facing_Right && now.facing != Facing_Left) return describe("facing", now);
    // Checked both ways: a turning flag without a turning facing fails, and so does a turning
    // facing without the flag.
    if (bool(now.turning) != turningFacing) return describe("turning without a turning facing", now);
    if (now.horseFrame >= std::size(now.horseImage)) return describe("horse picture", now);
    if (now.knightFrame >= std::size(now.knightImage)) return describe("rider picture", now);
    if (now.faceFrame >= std::size(now.faceImage)) return describe("face picture", now);
    if (now.chiFrame >= std::size(now.chiImage)) return describe("chi picture", now);
    if (now.chiLevel < 0 || now.chiLevel > 4) return describe("chi level", now);
    if (now.braking && now.horseTimer < 0) return describe("brake count past its end", now);
    if (now.bounce != 0 && now.bounce != 4) return describe("bounce", now);
    if (now.chiTimer < 0) return describe("chi timer wrapped", now);
    // After a timer of 7, the values 0, 7 and 8 pass and 9 fails. Zero is accepted from any value,
    // as a chi may end at any moment.
    if (now.chiTimer != 0 && now.chiTimer != before.chiTimer && now.chiTimer != before.chiTimer + 1)
        return describe("chi timer jumped", now);
    if (now.casting && now.castTimer < 0) return describe("cast timer wrapped", now);
    for (const _Chi2_Slot& slot : now.chi2Slot) {
        // An inactive slot's frame and timer are not checked.
        if (!slot.active) continue;
        if (slot.frame >= std::size(slot.image)) return describe("chi2 picture", now);
        if (slot.timer > 9) return describe("chi2 timer", now);
    }
    return std::string();
}

_Arena_Session playArenaSession(const uint8_t* data, size_t size, _System& system, _Database& database,
                                int frameLimit) {
    resetGameState(system);
    _Arena_Session session;
    std::vector<Mix_Chunk*> sounds;
    _Knight before[2];
    {
        // The inner block destroys the driver before the sounds are freed.
        Frame_Driver driver(frameLimit);
        _Script script(data, size, driver, database);
        driver.onFrame([&](int frame) {
            session.pacedFrames = frame;
            _Arena_State* arena = runningArena();
            if (!arena) return;
            if (frame == 1) {
                // The pointers are collected in the first frame, before the script's first step,
                // because the arena's state can no longer be reached once GL002 has ended.
                for (const _Knight& k : arena->knight) {
                    sounds.insert(sounds.end(), std::begin(k.chiSound), std::end(k.chiSound));
                    sounds.push_back(k.chi2Sound);
                }
                // Makes the first comparison one of each knight with itself, so the chi timer
                // cannot seem to jump in frame 1.
                before[0] = arena->knight[0];
                before[1] = arena->knight[1];
            }
            for (int n = 0; n < 2 && session.broken.empty(); ++n) {
                const std::string broken = brokenKnightRule(arena->knight[n], before[n]);
                if (!broken.empty()) session.broken = "frame " + std::to_string(frame) + ", knight " +
                                                      std::to_string(n) + ": " + broken;
                before[n] = arena->knight[n];
            }
            // Stored before the throw below, so a session that breaks a rule still reports how far
            // it ran.
            session.arenaFrames = long(arena->knight[0].frameCount);
            if (!session.broken.empty()) throw Session_Over();
            script.step(frame);
        });
        try {
            GL002(system, database);
        } catch (const Session_Over&) {
        } catch (const Frame_Limit&) {
        }
    }
    for (Mix_Chunk* sound : sounds) Mix_FreeChunk(sound);
    return session;
}
