// The versus arena: two knights over the grid, one shared keyboard, one key event a frame (a key's
// release does not wait behind other keys' events). Player 1 pauses it with Select, leaves the game
// with Esc and reaches the tool screens through the hot keys.
#include "duel/Arena.h"

#include "duel/ArenaGrid.h"
#include "duel/ArenaState.h"
#include "duel/DrawPicture.h"
#include "duel/HotKeys.h"
#include "duel/Loadout.h"
#include "duel/StatusPanel.h"
#include "shell/GameEvents.h"
#include "shell/Pace.h"
#include "shell/System.h"

namespace {

_Arena_State* liveArena = nullptr;

// Clears the running arena however GL002 is left.
struct _Running_Arena_Guard {
    explicit _Running_Arena_Guard(_Arena_State& arena) { liveArena = &arena; }
    ~_Running_Arena_Guard() { liveArena = nullptr; }
    _Running_Arena_Guard(const _Running_Arena_Guard&) = delete;
    _Running_Arena_Guard& operator=(const _Running_Arena_Guard&) = delete;
};

// Horse under rider, except at the middle of a turn (Mturn), where the horse is drawn over the
// rider; then the chi while it shows, the weapon over it, and the running chi2 effects, each
// advanced right after it is drawn.
void drawKnight(_Knight& k, SDL_Surface* screen) {
    constexpr Uint16 Horse_Mid_Turn = 15;
    SDL_Surface* horse = k.horseImage[k.horseFrame];
    SDL_Surface* rider = k.knightImage[k.knightFrame];
    if (k.horseFrame == Horse_Mid_Turn) {
        drawPicture(rider, screen, k.knightRect);
        drawPicture(horse, screen, k.horseRect);
    } else {
        drawPicture(horse, screen, k.horseRect);
        drawPicture(rider, screen, k.knightRect);
    }
    if (k.chiTimer != 0) drawPicture(k.chiImage[k.chiFrame], screen, k.chiRect);
    drawPicture(k.weaponImage[k.knightFrame], screen, k.weaponRect);
    for (short s = 0; s < Chi2_Slot_Count; ++s) {
        _Chi2_Slot& slot = k.chi2Slot[s];
        if (!slot.active) continue;
        drawPicture(slot.image[slot.frame], screen, slot.rect);
        k.AttackChi2(k, s);
    }
}

// One event a frame, and the releases that would otherwise wait behind it; a burst waits in the
// game's queue for the frames that follow. Keys that neither player's map nor the hot keys hold
// take no frame's turn. Each event reaches both players' key maps and the hot keys. First,
// controls whose release was lost are let go: after a pause or a tool screen this brings both
// players' keys in line with the keyboard, before either knight reads them.
void takeEvents(_System& system, _Arena_State& arena, SDLKey& hotKey) {
    const std::vector<_Key_Reader> players = {playerKeys(arena.map[0], arena.knight[0].key),
                                              playerKeys(arena.map[1], arena.knight[1].key)};
    takeFrameEvents(system.lastEvent, players, arenaKeysRead(players), [&](SDL_Event& event) {
        Check_Key_MP(event, arena.map[0], arena.knight[0].key);
        Check_Key_MP(event, arena.map[1], arena.knight[1].key);
        noticeHotKey(event, hotKey);
    });
}

// While player 1 holds Select nothing is drawn and nothing moves; only player 1's keys are read,
// and the hot keys, which act once the pause is over. Player 2's presses in the meantime are lost
// (they change nothing here, so they take no frame's turn); releases are caught up with when the
// arena goes on. A Select whose release was lost still ends the pause.
void holdWhileSelected(_System& system, _Arena_State& arena, SDLKey& hotKey) {
    _Knight& playerOne = arena.knight[0];
    while (playerOne.key.select) {
        Game_Pace();
        const std::vector<_Key_Reader> playerOneKeys = {playerKeys(arena.map[0], playerOne.key)};
        takeFrameEvents(system.lastEvent, playerOneKeys, arenaKeysRead(playerOneKeys), [&](SDL_Event& event) {
            Check_Key_MP(event, arena.map[0], playerOne.key);
            noticeHotKey(event, hotKey);
        });
    }
}

} // namespace

_Arena_State* runningArena() { return liveArena; }

void GL002(_System& system, _Database& database) {
    _Arena_State arena{};
    _Running_Arena_Guard running(arena);
    for (_Knight& knight : arena.knight) IniHero01(knight, database);
    IniKey_MP_P1(arena.map[0]);
    IniKey_MP_P2(arena.map[1]);
    arena.background = makeGrid(system.screen);
    Scene_Done = false;
    SDLKey hotKey = SDLK_UNKNOWN;

    while (!Scene_Done) {
        drawGrid(arena.background, system.screen);
        ShowPanel(arena.knight[0], system); // under both knights
        takeEvents(system, arena, hotKey);
        for (_Knight& knight : arena.knight) {
            knight.Key_Action(knight);
            drawKnight(knight, system.screen);
        }
        SDL_Flip(system.screen);
        Game_Pace();
        if (arena.knight[0].key.esc) Game_Quit = Scene_Done = true; // the game ends after this frame
        holdWhileSelected(system, arena, hotKey);
        runHotKeys(system, database, arena.knight[0], arena.map[0], hotKey);
    }
}
