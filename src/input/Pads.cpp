#include "input/Pads.h"

#include <array>

#include "input/ScreenInput.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace {

constexpr int Controls = 12;
// Each control is held by one or more of a pad's inputs: its buttons by number, its hat, its stick.
constexpr Uint32 Hat_Input = 1u << 30;
constexpr Uint32 Stick_Input = 1u << 31;

struct _Pad {
    bool known;
    const _Pad_Layout* layout;
    Uint8 player;
    std::array<Uint32, Controls> holders; // which of its inputs hold each control
    Sint16 stick[2];                      // where the stick leans along each axis: -1, 0 or 1
};

std::array<_Pad, Pad_Slots> pads{};
std::array<SDL_Joystick*, Pad_Slots> opened{};

_Pad* padOf(int which) { return which >= 0 && which < Pad_Slots && pads[which].known ? &pads[which] : nullptr; }

Uint8 nextPlayerWithoutPad() {
    for (Uint8 player : {Player_One, Player_Two}) {
        bool hasPad = false;
        for (const _Pad& pad : pads) hasPad = hasPad || (pad.known && pad.player == player);
        if (!hasPad) return player;
    }
    return No_Pad;
}

// Tells the page which pad is whose, where there is one.
void tellClaim(int which, Uint8 player) {
#if defined(__EMSCRIPTEN__)
    EM_ASM({ if (Module.padClaimed) Module.padClaimed($0, $1); }, player, which);
#else
    (void)which;
    (void)player;
#endif
}

// Sets whether `input` holds `control`; an event when the control as a whole goes down or up.
void hold(_Pad& pad, _Control control, Uint32 input, bool down, std::vector<_Input_Event>& events) {
    Uint32& holders = pad.holders[size_t(control)];
    const bool wasHeld = holders != 0;
    holders = down ? holders | input : holders & ~input;
    const bool held = holders != 0;
    if (held != wasHeld && pad.player != No_Pad) events.push_back({_Input_Kind::Pad, held, 0, pad.player, control});
}

void button(_Pad& pad, int which, int number, bool down, std::vector<_Input_Event>& events) {
    if (down && pad.player == No_Pad) {
        pad.player = nextPlayerWithoutPad();
        if (pad.player != No_Pad) tellClaim(which, pad.player);
    }
    if (number < 0 || number >= Pad_Buttons) return;
    const Sint8 control = pad.layout->buttons[number];
    if (control != No_Control) hold(pad, _Control(control), 1u << number, down, events);
}

void hat(_Pad& pad, Uint8 value, std::vector<_Input_Event>& events) {
    hold(pad, _Control::Up, Hat_Input, value & SDL_HAT_UP, events);
    hold(pad, _Control::Down, Hat_Input, value & SDL_HAT_DOWN, events);
    hold(pad, _Control::Left, Hat_Input, value & SDL_HAT_LEFT, events);
    hold(pad, _Control::Right, Hat_Input, value & SDL_HAT_RIGHT, events);
}

// Only the stick's crossings of the dead zone become events, so its stream of small moves takes
// no frame's turn from anything.
void stick(_Pad& pad, int axis, Sint16 value, std::vector<_Input_Event>& events) {
    if (axis != 0 && axis != 1) return;
    Sint16& lean = pad.stick[axis];
    const int reach = value < 0 ? -int(value) : int(value);
    if (reach > Stick_Press) lean = value < 0 ? -1 : 1;
    else if (reach < Stick_Let_Go) lean = 0;
    else if ((lean < 0) != (value < 0)) lean = 0; // through the middle at once
    const _Control toward = axis == 0 ? _Control::Left : _Control::Up;
    const _Control away = axis == 0 ? _Control::Right : _Control::Down;
    hold(pad, toward, Stick_Input, lean < 0, events);
    hold(pad, away, Stick_Input, lean > 0, events);
}

} // namespace

void openPads() {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) < 0) return;
    const int count = SDL_NumJoysticks();
    for (int which = 0; which < count && which < Pad_Slots; ++which) {
        opened[which] = SDL_JoystickOpen(which);
        if (opened[which]) knowPad(which, platformPadLayout());
    }
    SDL_JoystickEventState(SDL_ENABLE);
}

void knowPad(int which, const _Pad_Layout& layout) {
    if (which < 0 || which >= Pad_Slots) return;
    pads[which] = _Pad{};
    pads[which].known = true;
    pads[which].layout = &layout;
}

void forgetPads() { pads = {}; }

std::vector<_Input_Event> padInputOf(const SDL_Event& event) {
    std::vector<_Input_Event> events;
    switch (event.type) {
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (_Pad* pad = padOf(event.jbutton.which)) {
            button(*pad, event.jbutton.which, event.jbutton.button, event.type == SDL_JOYBUTTONDOWN, events);
        }
        break;
    case SDL_JOYHATMOTION:
        if (_Pad* pad = padOf(event.jhat.which); pad && event.jhat.hat == 0) hat(*pad, event.jhat.value, events);
        break;
    case SDL_JOYAXISMOTION:
        if (_Pad* pad = padOf(event.jaxis.which)) stick(*pad, event.jaxis.axis, event.jaxis.value, events);
        break;
    default: break;
    }
    return events;
}

Uint8 padOwner(int which) {
    const _Pad* pad = padOf(which);
    return pad ? pad->player : No_Pad;
}
