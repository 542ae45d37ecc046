// The system record that every scene is handed, and the globals through which scenes hand over.
#pragma once

#include <SDL/SDL.h>

#include "shell/KeyState.h"

// One instance lives in SDL_main for the whole run, zero-filled before GameIni fills it.
// The panel images belong to it and live until the process ends.
struct _System {
    SDL_Surface* screen;       // replaced by every display-mode switch
    Sint16 width;
    Sint16 height;
    SDL_Event lastEvent;       // the key event handed on last; keeps it through frames that hand on nothing
    _Input_Event lastInput;    // the input event handed on last, a key's or a pad's
    SDL_Surface* panelImg;
    SDL_Surface* eBarColorImg;
    SDL_Surface* eBarCoverImg;
    SDL_Rect panelLeft;
    SDL_Rect panelRight;
    SDL_Rect faceLeft;
    SDL_Rect faceRight;
    SDL_Rect eBarColorLeft;
    SDL_Rect eBarColorRight;
    SDL_Rect eBarCoverLeft;
    SDL_Rect eBarCoverRight;
    SDL_Rect eBarClip;         // source cut of the bar colour; the status panel sets its width
    _Key_State key;            // the one-player screens' controller
    Sint16 redefState;         // key redefinition screen: 0 browsing, 1 armed, 2 waiting for a key
    Sint16 redefItem;          // key redefinition screen: selected row 0..12
};

// Scene numbers stored in Scene_idx.
constexpr Sint16 Scene_Title = 0;
constexpr Sint16 Scene_Opening = 1;
constexpr Sint16 Scene_Arena = 2;

extern Sint16 Scene_idx;     // scene that Game_Loop runs next; starts at the opening
extern bool Game_Quit;       // set to leave the game
extern bool Scene_Done;      // set to end the running scene's frame loop
extern Uint32 Next_tick;     // earliest tick at which the next frame may start
constexpr Uint16 Ctl_Gspd = 25; // frame period in milliseconds
