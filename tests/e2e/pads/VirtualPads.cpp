// Game controllers made in software inside the game's own process, for the tests and the latency
// benchmark of pads on sdl12-compat: SDL 2's virtual joysticks, attached in the SDL 2 that
// sdl12-compat runs on, before the game starts SDL, so that SDL 1.2's joystick count includes them
// as it would a pad plugged in before the game. A thread then takes commands, one a line, from a
// FIFO, and sets the pads' buttons and axes as a player's hands would:
//
//   press <pad> <button>     release <pad> <button>     axis <pad> <axis> <value>     detach <pad>
//
// Pads are numbered from 1; buttons and axes carry SDL 2's game-controller names (a, b, x, y, back,
// guide, start, dpup, dpdown, dpleft, dpright, ...; leftx, lefty, rightx, righty, lefttrigger,
// righttrigger); an axis value runs from -32768 to 32767. A command is applied at once, and SDL 2
// reads it at the game's next event poll, as it reads a real pad.
#include "VirtualPads.h"

#include <SDL.h> // SDL 2's types only: its functions are looked up in the library sdl12-compat loads

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int Most_Pads = 4;
// The buttons of an Xbox-style pad, A to the d-pad's right, in SDL 2's game-controller order: with
// each of them in the mask, the joystick's button n is the controller's button n.
constexpr int Pad_Buttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
constexpr int Pad_Axes = SDL_CONTROLLER_AXIS_MAX;

// The SDL 2 calls the pads need, each as the field that holds it and its name in the library.
#define SDL2_CALLS(CALL)                                                  \
    CALL(getVersion, SDL_GetVersion)                                      \
    CALL(getError, SDL_GetError)                                          \
    CALL(initSubSystem, SDL_InitSubSystem)                                \
    CALL(attachVirtualEx, SDL_JoystickAttachVirtualEx)                    \
    CALL(detachVirtual, SDL_JoystickDetachVirtual)                        \
    CALL(numJoysticks, SDL_NumJoysticks)                                  \
    CALL(deviceInstanceId, SDL_JoystickGetDeviceInstanceID)               \
    CALL(open, SDL_JoystickOpen)                                          \
    CALL(close, SDL_JoystickClose)                                        \
    CALL(instanceId, SDL_JoystickInstanceID)                              \
    CALL(setButton, SDL_JoystickSetVirtualButton)                         \
    CALL(setAxis, SDL_JoystickSetVirtualAxis)                             \
    CALL(buttonFromName, SDL_GameControllerGetButtonFromString)           \
    CALL(axisFromName, SDL_GameControllerGetAxisFromString)

struct _Sdl2_Calls {
#define SDL2_CALL_FIELD(field, name) decltype(&name) field = nullptr;
    SDL2_CALLS(SDL2_CALL_FIELD)
#undef SDL2_CALL_FIELD
};

struct _Virtual_Pad {
    SDL_Joystick* joystick = nullptr;
    SDL_JoystickID instance = -1;
    bool attached = false;
};

_Sdl2_Calls sdl2;
std::mutex padsMutex; // the command thread against the game's shut-down
std::vector<_Virtual_Pad> pads;
bool sdlGone = false;
bool attachTried = false;

template <typename Call>
bool lookUp(void* library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(dlsym(library, name));
    if (!call) std::fprintf(stderr, "virtual pads: SDL 2 has no %s\n", name);
    return call != nullptr;
}

bool loadSdl2() {
    // The same library sdl12-compat loads (or has loaded): one SDL 2 in the process, one joystick list.
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "virtual pads: no SDL 2 (%s)\n", dlerror());
        return false;
    }
    bool found = true;
#define SDL2_CALL_LOOK_UP(field, name) found = lookUp(library, #name, sdl2.field) && found;
    SDL2_CALLS(SDL2_CALL_LOOK_UP)
#undef SDL2_CALL_LOOK_UP
    return found;
}

bool attachPad(int number) {
    const std::string name = "Virtual pad " + std::to_string(number);
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    description.nbuttons = Pad_Buttons;
    description.naxes = Pad_Axes;
    description.button_mask = (1u << Pad_Buttons) - 1;
    description.axis_mask = (1u << Pad_Axes) - 1;
    description.name = name.c_str(); // SDL 2 keeps a copy
    const int device = sdl2.attachVirtualEx(&description);
    if (device < 0) {
        std::fprintf(stderr, "virtual pads: pad %d not attached: %s\n", number, sdl2.getError());
        return false;
    }
    _Virtual_Pad pad;
    pad.joystick = sdl2.open(device);
    if (!pad.joystick) {
        std::fprintf(stderr, "virtual pads: pad %d not opened: %s\n", number, sdl2.getError());
        return false;
    }
    pad.instance = sdl2.instanceId(pad.joystick);
    pad.attached = true;
    pads.push_back(pad);
    return true;
}

// The device index SDL 2 gives the pad now: the indices of the pads after a detached one move down.
int deviceIndexOf(const _Virtual_Pad& pad) {
    for (int device = 0, count = sdl2.numJoysticks(); device < count; ++device) {
        if (sdl2.deviceInstanceId(device) == pad.instance) return device;
    }
    return -1;
}

int fail(const std::string& line, const char* why) {
    std::fprintf(stderr, "virtual pads: \"%s\": %s\n", line.c_str(), why);
    return -1;
}

int applyLocked(const std::string& line) {
    std::istringstream words(line);
    std::string verb, what;
    int number = 0;
    if (!(words >> verb >> number)) return fail(line, "expected a command and a pad number");
    if (number < 1 || number > int(pads.size()) || !pads[size_t(number - 1)].attached) {
        return fail(line, "no such pad attached");
    }
    _Virtual_Pad& pad = pads[size_t(number - 1)];
    if (verb == "detach") {
        const int device = deviceIndexOf(pad);
        if (device < 0 || sdl2.detachVirtual(device) < 0) return fail(line, sdl2.getError());
        sdl2.close(pad.joystick);
        pad.attached = false;
        return 0;
    }
    if (!(words >> what)) return fail(line, "expected a button or an axis");
    if (verb == "press" || verb == "release") {
        const SDL_GameControllerButton button = sdl2.buttonFromName(what.c_str());
        if (button < 0 || button >= Pad_Buttons) return fail(line, "no such button");
        return sdl2.setButton(pad.joystick, button, verb == "press" ? SDL_PRESSED : SDL_RELEASED) < 0
                   ? fail(line, sdl2.getError())
                   : 0;
    }
    if (verb == "axis") {
        const SDL_GameControllerAxis axis = sdl2.axisFromName(what.c_str());
        long value = 0;
        if (axis < 0 || axis >= Pad_Axes) return fail(line, "no such axis");
        if (!(words >> value) || value < -32768 || value > 32767) return fail(line, "expected a value from -32768 to 32767");
        return sdl2.setAxis(pad.joystick, axis, Sint16(value)) < 0 ? fail(line, sdl2.getError()) : 0;
    }
    return fail(line, "unknown command");
}

// Reads commands from the FIFO for as long as the process lives. Opened for reading and writing,
// the FIFO never reaches its end when a writer closes it, and a writer never waits for a reader.
void readCommands(std::string path) {
    const int fifo = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fifo < 0) {
        std::fprintf(stderr, "virtual pads: cannot open %s: %s\n", path.c_str(), std::strerror(errno));
        return;
    }
    std::string pending;
    char bytes[256];
    for (;;) {
        const ssize_t got = read(fifo, bytes, sizeof bytes);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        pending.append(bytes, size_t(got));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            if (line.find_first_not_of(" \t\r") != std::string::npos) virtualPadCommand(line.c_str());
        }
    }
    close(fifo);
}

} // namespace

void attachVirtualPads() {
    std::lock_guard<std::mutex> lock(padsMutex);
    if (attachTried) return;
    attachTried = true;
    const char* wanted = std::getenv("BRAKMOR_VIRTUAL_PADS");
    if (!wanted || !*wanted) return;
    const int count = std::atoi(wanted);
    if (count < 1 || count > Most_Pads) {
        std::fprintf(stderr, "virtual pads: BRAKMOR_VIRTUAL_PADS is 1 to %d, not \"%s\"\n", Most_Pads, wanted);
        return;
    }
    if (!loadSdl2()) return;
    SDL_version version;
    sdl2.getVersion(&version);
    if (sdl2.initSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) < 0) {
        std::fprintf(stderr, "virtual pads: SDL 2's joysticks did not start: %s\n", sdl2.getError());
        return;
    }
    for (int number = 1; number <= count; ++number) {
        if (!attachPad(number)) return;
    }
    std::fprintf(stderr, "virtual pads: %d attached through SDL %d.%d.%d\n", count, version.major, version.minor,
                 version.patch);
    const char* fifo = std::getenv("BRAKMOR_VIRTUAL_PADS_FIFO");
    if (fifo && *fifo) std::thread(readCommands, std::string(fifo)).detach();
}

void forgetVirtualPads() {
    std::lock_guard<std::mutex> lock(padsMutex);
    sdlGone = true; // SDL 2's shut-down detaches every virtual joystick itself
}

extern "C" int virtualPadCommand(const char* line) {
    std::lock_guard<std::mutex> lock(padsMutex);
    if (sdlGone) return fail(line, "SDL has shut down");
    if (pads.empty()) return fail(line, "no pads attached");
    return applyLocked(line);
}
