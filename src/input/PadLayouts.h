// Which control each of a pad's buttons drives, as each platform numbers the buttons. Face buttons
// go by their place: bottom A, right B, left C, top D; Start is Start and Back (Select, View) is
// Select. The d-pad or hat and the left stick ride; no button reaches Esc or Menu.
#pragma once

#include <SDL/SDL.h>

#include "shell/KeyState.h"

constexpr int Pad_Buttons = 20;
constexpr Sint8 No_Control = -1;

struct _Pad_Layout {
    const char* name;
    Sint8 buttons[Pad_Buttons]; // the control of each button number, or No_Control
};

// Classic SDL 1.2 on Linux numbers a pad's buttons in the kernel's key-code order, Windows' WinMM
// driver in XInput's order; for Xbox-style pads both give A B X Y, the shoulders, then Back and
// Start. The d-pad comes as hat 0.
extern const _Pad_Layout Xbox_Order_Layout;
// sdl12-compat with SDL 2's game controllers: every pad SDL 2 knows in SDL 2's order, A B X Y,
// Back, Guide, Start, the sticks, the shoulders, then the d-pad as four buttons.
extern const _Pad_Layout Game_Controller_Layout;
// The browser's Gamepad API, "standard" mapping: the four face buttons, shoulders and triggers,
// Back, Start, the sticks, then the d-pad as four buttons.
extern const _Pad_Layout Standard_Gamepad_Layout;

// The layout of this platform's SDL, as the game has set it up (see preferGameControllers).
const _Pad_Layout& platformPadLayout();

// Asks sdl12-compat, before SDL starts, for SDL 2's game-controller layout, unless the player has
// said otherwise (SDL12COMPAT_USE_GAME_CONTROLLERS=0). The classic library does not read it.
void preferGameControllers();
