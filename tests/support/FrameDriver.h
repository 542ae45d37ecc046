// Drives any frame loop of the game on a virtual clock, one pacing call per frame: key events are
// queued for chosen frames, observers look at the game after each frame, and sound plays are logged.
#pragma once

#include <SDL/SDL.h>
#include <functional>
#include <map>
#include <set>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/FrameSeam.h"

// Thrown at the frame limit, so a test whose scene never ends fails instead of hanging.
struct Frame_Limit : std::runtime_error {
    Frame_Limit() : std::runtime_error("frame limit reached") {}
};

class Frame_Driver {
public:
    // Installs the seam with the virtual clock at 0, Next_tick at 0 and every key up; empties SDL's
    // event queue and the game's.
    explicit Frame_Driver(int frameLimit = 20000);
    ~Frame_Driver();
    Frame_Driver(const Frame_Driver&) = delete;
    Frame_Driver& operator=(const Frame_Driver&) = delete;

    // Events pushed into SDL's queue right after pacing call `frame` (frame 0: at once). The key
    // table the game reads through the seam follows them as they go, also when SDL's queue is full
    // and drops them, as a real keyboard's does. A loop
    // that polls after pacing sees them in that same frame; one that polls before pacing, in the
    // next. Several events for one frame are polled one per frame, in order; the game's own queue
    // lets a key's release through the frame after its press even behind other events.
    void press(int frame, SDLKey key);
    void release(int frame, SDLKey key);
    void push(int frame, const SDL_Event& event);
    // A key that is down on the keyboard as the driver starts, pressed before its time: no event.
    void keyAlreadyDown(SDLKey key) { keysDown.insert(key); }

    // Called after every pacing call with the number of that call (1 for the first).
    void onFrame(std::function<void(int frame)> observer);

    int frames() const { return frameCount; }
    Uint32 now() const { return clock; }
    void advance(Uint32 ms) { clock += ms; }   // frame work that takes virtual time

    std::vector<Uint32> delays;                 // every sleep asked for, in order
    std::vector<const void*> sounds;            // every chunk or music started, in order
    int soundCount(const void* sound) const;

    // Every start and fade, by the frame in which it happened (1 for the first), told in words:
    // "<file the sound was loaded from> loops <n>" or "fade <ms> ms".
    struct Sound_Note {
        int frame;
        std::string what;
        bool operator==(const Sound_Note& other) const { return frame == other.frame && what == other.what; }
    };
    std::vector<Sound_Note> soundNotes;

private:
    static Uint32 ticks(void* self);
    static void delay(void* self, Uint32 ms);
    static void paced(void* self);
    static void heard(void* self, const _Sound_Report& report);
    static bool keyDown(void* self, int sym);
    void keyboardSees(const SDL_Event& event);
    void pushDue(int frame);

    Uint32 clock = 0;
    int frameCount = 0;
    int limit;
    std::multimap<int, SDL_Event> queued;
    std::set<int> keysDown;
    std::map<const void*, std::string> soundFiles;
    std::vector<std::function<void(int)>> observers;
};

SDL_Event keyEvent(Uint8 type, SDLKey key);
// A mouse event whose bytes read, as a key event's symbol, `sym`: only the event's type tells it
// from a key.
SDL_Event mouseEventCarrying(int sym);

inline std::ostream& operator<<(std::ostream& out, const Frame_Driver::Sound_Note& note) {
    return out << "frame " << note.frame << ": " << note.what;
}
