/*
 * Keeps one fixed button table per numbering and picks one by platform at compile time, or
 * elsewhere by the linked SDL and an environment variable. preferGameControllers sets the variable
 * that platformPadLayout reads, so its default counts only if it runs first.
 */
#include "input/PadLayouts.h"

#include <cstdlib>
#include <cstring>

namespace {

// Dd is the control D, since D already stands for Down.
constexpr Sint8 U = Sint8(_Control::Up), D = Sint8(_Control::Down), L = Sint8(_Control::Left),
                R = Sint8(_Control::Right), A = Sint8(_Control::A), B = Sint8(_Control::B),
                C = Sint8(_Control::C), Dd = Sint8(_Control::D), St = Sint8(_Control::Start),
                Se = Sint8(_Control::Select), __ = No_Control;

const char* const Game_Controllers_Setting = "SDL12COMPAT_USE_GAME_CONTROLLERS";

// sdl12-compat says it is 1.2.50 or later; the classic library is 1.2.15.
bool onSdl12Compat() { return SDL_Linked_Version()->patch >= 50; }

bool gameControllersOn() {
    // Unset, empty, "0" and lower-case "false" mean off; any other text, even "False", means on.
    const char* setting = std::getenv(Game_Controllers_Setting);
    return setting && *setting && std::strcmp(setting, "0") != 0 && std::strcmp(setting, "false") != 0;
}

} // namespace

// Button:                                       0  1  2  3   4   5   6   7   8   9   10  11  12  13  14  15  16  17  18  19
const _Pad_Layout Xbox_Order_Layout = {"Xbox order", {A, B, C, Dd, __, __, Se, St, __, __, __, __, __, __, __, __, __, __, __, __}};
const _Pad_Layout Game_Controller_Layout = {"game controller", {A, B, C, Dd, Se, __, St, __, __, __, __, U, D, L, R, __, __, __, __, __}};
const _Pad_Layout Standard_Gamepad_Layout = {"standard gamepad", {A, B, C, Dd, __, __, __, __, Se, St, __, __, U, D, L, R, __, __, __, __}};

const _Pad_Layout& platformPadLayout() {
#if defined(__EMSCRIPTEN__)
    return Standard_Gamepad_Layout;
#elif defined(_WIN32)
    return Xbox_Order_Layout;
#else
    // The variable alone must not decide: the classic library ignores it and would still number
    // buttons in the Xbox order.
    return onSdl12Compat() && gameControllersOn() ? Game_Controller_Layout : Xbox_Order_Layout;
#endif
}

void preferGameControllers() {
#if !defined(_WIN32)
    setenv(Game_Controllers_Setting, "1", 0); // the player's own setting stays
#endif
}
