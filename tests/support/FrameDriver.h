// Drives any frame loop of the game on a virtual clock, one pacing call per frame: key events are
// queued for chosen frames, observers look at the game after each frame, and sound plays are logged.
#pragma once

#include <SDL/SDL.h>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

// Thrown at the frame limit, so a test whose scene never ends fails instead of hanging.
struct Frame_Limit : std::runtime_error {
    Frame_Limit() : std::runtime_error("frame limit reached") {}
};

class Frame_Driver {
public:
    // Installs the seam with the virtual clock at 0 and Next_tick at 0; empties SDL's event queue and
    // the game's, and lets go of every key in SDL's key table.
    explicit Frame_Driver(int frameLimit = 20000);
    ~Frame_Driver();
    Frame_Driver(const Frame_Driver&) = delete;
    Frame_Driver& operator=(const Frame_Driver&) = delete;

    // Events pushed into SDL's queue right after pacing call `frame` (frame 0: at once), setting
    // SDL's key table as they go, also when the queue is full and drops them. A loop
    // that polls after pacing sees them in that same frame; one that polls before pacing, in the
    // next. Several events for one frame are polled one per frame, in order.
    void press(int frame, SDLKey key);
    void release(int frame, SDLKey key);
    void push(int frame, const SDL_Event& event);

    // Called after every pacing call with the number of that call (1 for the first).
    void onFrame(std::function<void(int frame)> observer);

    int frames() const { return frameCount; }
    Uint32 now() const { return clock; }
    void advance(Uint32 ms) { clock += ms; }   // frame work that takes virtual time

    std::vector<Uint32> delays;                 // every sleep asked for, in order
    std::vector<const void*> sounds;            // every chunk or music started, in order
    int soundCount(const void* sound) const;

private:
    static Uint32 ticks(void* self);
    static void delay(void* self, Uint32 ms);
    static void paced(void* self);
    static void soundPlayed(void* self, const void* sound);
    void pushDue(int frame);

    Uint32 clock = 0;
    int frameCount = 0;
    int limit;
    std::multimap<int, SDL_Event> queued;
    std::vector<std::function<void(int)>> observers;
};

SDL_Event keyEvent(Uint8 type, SDLKey key);
