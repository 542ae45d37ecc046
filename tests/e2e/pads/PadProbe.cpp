// What SDL 1.2's joystick API shows of SDL 2's game controllers: run under the virtual pads
// (LD_PRELOAD=libvirtual_pads.so BRAKMOR_VIRTUAL_PADS=2), it prints the joysticks SDL 1.2 counts,
// what each controller button, d-pad direction and axis becomes among SDL 1.2's events, and what
// SDL 1.2 passes on when SDL 2 loses a pad that has a button, the d-pad and the stick held.
//
//   pad_probe [--window]
//
// With --window it sets a video mode first, as the game does. Run it with and without
// SDL12COMPAT_USE_GAME_CONTROLLERS=1 to see both of sdl12-compat's ways.
#include <SDL/SDL.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Looked up at run time by main, which exits when the lookup fails; command() calls it without a
// null check, so nothing may send a command before that lookup.
int (*padCommand)(const char*) = nullptr;

// Turns one event into a short line of text. The numbers are SDL 1.2's own, so `which` counts pads
// from 0, whereas the pad commands count them from 1: pressing a button on pad 1 would read "pad
// 0" if SDL lists that pad first.
std::string describe(const SDL_Event& event) {
    char text[128];
    switch (event.type) {
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        std::snprintf(text, sizeof text, "%s pad %d button %d",
                      event.type == SDL_JOYBUTTONDOWN ? "JOYBUTTONDOWN" : "JOYBUTTONUP", event.jbutton.which,
                      event.jbutton.button);
        break;
    case SDL_JOYAXISMOTION:
        std::snprintf(text, sizeof text, "JOYAXISMOTION pad %d axis %d value %d", event.jaxis.which, event.jaxis.axis,
                      event.jaxis.value);
        break;
    case SDL_JOYHATMOTION:
        std::snprintf(text, sizeof text, "JOYHATMOTION pad %d hat %d value %d", event.jhat.which, event.jhat.hat,
                      event.jhat.value);
        break;
    case SDL_JOYBALLMOTION:
        std::snprintf(text, sizeof text, "JOYBALLMOTION pad %d", event.jball.which);
        break;
    default:
        // Types without a case of their own, a key press for instance, still show up by number, so
        // nothing unexpected goes by silently.
        std::snprintf(text, sizeof text, "event type %d", event.type);
        break;
    }
    return text;
}

// Every event SDL 1.2 hands on within `ms` milliseconds, joined by "; ", or "none".
std::string eventsWithin(int ms) {
    std::string seen;
    // The full time is waited out even when events come early, so late followers of the same
    // command are caught too. With `ms` at 0 the loop does not run: nothing is polled and the
    // result is "none".
    const Uint32 end = SDL_GetTicks() + Uint32(ms);
    while (SDL_GetTicks() < end) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // Window events say nothing about the pads and would clutter the results; `continue`
            // goes on to the next queued event.
            if (event.type == SDL_ACTIVEEVENT || event.type == SDL_VIDEOEXPOSE) continue;
            if (!seen.empty()) seen += "; ";
            seen += describe(event);
        }
        // Keeps the wait from spinning the processor; events that arrive during the sleep stay
        // queued for the next round.
        SDL_Delay(5);
    }
    return seen.empty() ? "none" : seen;
}

// A non-zero result counts as a refusal, which is printed without stopping the run: the results
// that follow then describe a command that did not take effect.
void command(const std::string& line) {
    if (padCommand(line.c_str()) != 0) std::printf("  (the pads refused \"%s\")\n", line.c_str());
}

void showJoysticks(const char* when) {
    const int count = SDL_NumJoysticks();
    std::printf("%s: SDL_NumJoysticks %d\n", when, count);
    for (int index = 0; index < count; ++index) {
        const char* name = SDL_JoystickName(index);
        // SDL may have no name for a joystick, and passing null to %s is undefined, hence the
        // substitute text.
        std::printf("  %d: name \"%s\", opened %d\n", index, name ? name : "(null)", SDL_JoystickOpened(index));
    }
}

} // namespace

int main(int argc, char** argv) {
    const bool window = argc > 1 && std::strcmp(argv[1], "--window") == 0;
    // The symbol comes from the preloaded library, so the program links without it; RTLD_DEFAULT
    // searches all libraries loaded globally, preloaded ones included.
    padCommand = reinterpret_cast<int (*)(const char*)>(dlsym(RTLD_DEFAULT, "virtualPadCommand"));
    if (!padCommand) {
        std::fprintf(stderr, "pad_probe: run me under the virtual pads (LD_PRELOAD=libvirtual_pads.so)\n");
        return 2;
    }
    const char* mode = std::getenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
    std::printf("SDL12COMPAT_USE_GAME_CONTROLLERS=%s%s\n", mode ? mode : "(unset)", window ? ", with a window" : "");
    // Video is initialised even without --window, since SDL 1.2's event queue is run by the video
    // subsystem.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) {
        std::fprintf(stderr, "pad_probe: %s\n", SDL_GetError());
        return 1;
    }
    if (window && !SDL_SetVideoMode(640, 480, 32, SDL_HWSURFACE | SDL_ANYFORMAT | SDL_DOUBLEBUF)) {
        std::fprintf(stderr, "pad_probe: %s\n", SDL_GetError());
        return 1;
    }
    showJoysticks("at start");
    const int count = SDL_NumJoysticks();
    // Slots stay null for pads that are absent or fail to open, which the check of opened[0] near
    // the end relies on. Pads past the eighth are counted but not opened.
    SDL_Joystick* opened[8] = {};
    for (int index = 0; index < count && index < 8; ++index) {
        opened[index] = SDL_JoystickOpen(index);
        SDL_Joystick* joystick = opened[index];
        if (!joystick) {
            std::printf("  %d: not opened: %s\n", index, SDL_GetError());
            continue;
        }
        std::printf("  %d: buttons %d, axes %d, hats %d, balls %d; axes at rest:", index,
                    SDL_JoystickNumButtons(joystick), SDL_JoystickNumAxes(joystick), SDL_JoystickNumHats(joystick),
                    SDL_JoystickNumBalls(joystick));
        for (int axis = 0; axis < SDL_JoystickNumAxes(joystick); ++axis) {
            std::printf(" %d", SDL_JoystickGetAxis(joystick, axis));
        }
        std::printf("\n");
    }
    // The rest of the probe reads pads through the event queue, so joystick events have to be
    // switched on.
    SDL_JoystickEventState(SDL_ENABLE);
    // Also empties the queue of whatever opening the pads caused, so that it is not credited to
    // the first button.
    std::printf("after opening: %s\n", eventsWithin(200).c_str());
    if (count == 0) {
        SDL_Quit();
        return 0;
    }

    std::printf("\nbuttons of pad 1 (SDL 2 game-controller name: SDL 1.2 events on press | on release)\n");
    const char* buttons[] = {"a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick",
                             "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"};
    for (const char* button : buttons) {
        // Each command is followed by its own wait before the next is sent, so an event can be
        // matched to the command that caused it. The release also leaves the button up for the
        // next name in the list.
        command(std::string("press 1 ") + button);
        const std::string down = eventsWithin(60);
        command(std::string("release 1 ") + button);
        // SDL 2 holds a press of the guide button at least 250 ms, as many pads send it for an instant.
        const std::string up = eventsWithin(std::strcmp(button, "guide") == 0 ? 400 : 60);
        std::printf("  %-13s %s | %s\n", button, down.c_str(), up.c_str());
    }
    std::printf("\naxes of pad 1 (to 32767 | to -32768 | back to 0)\n");
    const char* axes[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
    for (const char* axis : axes) {
        // The three results are gathered in order before printing: C++ does not fix the order in
        // which a call's arguments are evaluated, so doing the steps inside printf could mix them
        // up.
        std::string results[3];
        // The axis jumps from one end straight to the other, and the closing 0 puts it back before
        // the next axis is tried.
        const char* values[] = {"32767", "-32768", "0"};
        for (int i = 0; i < 3; ++i) {
            command(std::string("axis 1 ") + axis + " " + values[i]);
            results[i] = eventsWithin(60);
        }
        std::printf("  %-13s %s | %s | %s\n", axis, results[0].c_str(), results[1].c_str(), results[2].c_str());
    }
    std::printf("\npad 2's a: %s\n", eventsWithin(0).c_str());
    command("press 2 a");
    std::printf("  pressed: %s\n", eventsWithin(60).c_str());
    command("release 2 a");
    std::printf("  released: %s\n", eventsWithin(60).c_str());

    std::printf("\npad 1 detached while a, dpright and leftx (32767) are held\n");
    // These three are never released by command, so any release or return to centre printed after
    // the detach was made by the SDL layers themselves.
    command("press 1 a");
    command("press 1 dpright");
    command("axis 1 leftx 32767");
    std::printf("  held: %s\n", eventsWithin(60).c_str());
    command("detach 1");
    std::printf("  after the detach, within 500 ms: %s\n", eventsWithin(500).c_str());
    showJoysticks("after the detach");
    if (opened[0]) {
        // The handle opened at the start is still used after its pad has gone, to compare the
        // state it reports with the events just printed.
        std::printf("  pad 1's handle: button 0 %d, axis 0 %d, buttons %d\n", SDL_JoystickGetButton(opened[0], 0),
                    SDL_JoystickGetAxis(opened[0], 0), SDL_JoystickNumButtons(opened[0]));
    }
    // Shows whether the remaining pad still delivers events through its old handle, and under
    // which pad number.
    command("press 2 a");
    std::printf("  pad 2's a pressed after the detach: %s\n", eventsWithin(60).c_str());
    command("release 2 a");
    std::printf("  released: %s\n", eventsWithin(60).c_str());
    SDL_Quit();
    return 0;
}
