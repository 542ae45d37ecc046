/*
 * Puts the game's frame loop under a test's control by installing callbacks for time, sleep,
 * pacing, sound and key state. Each paced frame raises the frame count, sends the input queued for
 * that frame, runs the observers and finally checks the frame limit. Sleeps move a virtual clock
 * instead of waiting, and sound reports become notes stamped with a frame number.
 */
#include "support/FrameDriver.h"

#include <algorithm>

#include "shell/FrameSeam.h"
#include "input/EventQueue.h"
#include "input/Pads.h"
#include "shell/System.h"

SDL_Event keyEvent(Uint8 type, SDLKey key) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event mouseEventCarrying(int sym) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.xrel = Sint16(sym); // where a key event keeps the low half of its symbol
    return event;
}

namespace {

// Empties SDL's queue and then the game's own events and pads, so input left by one driver cannot
// reach the next.
void forgetEvents() {
    SDL_Event stale;
    while (SDL_PollEvent(&stale)) {
    }
    clearGameEvents();
    forgetPads();
}

} // namespace

Frame_Driver::Frame_Driver(int frameLimit) : limit(frameLimit) {
    forgetEvents();
    Next_tick = 0;
    const _Frame_Seam seam = {&Frame_Driver::ticks,  &Frame_Driver::delay,   &Frame_Driver::paced,
                              &Frame_Driver::heard, &Frame_Driver::keyDown, this};
    setFrameSeam(&seam);
}

Frame_Driver::~Frame_Driver() {
    // The seam carries a pointer to this driver, so it has to be unhooked before the object goes
    // away.
    setFrameSeam(nullptr);
    forgetEvents();
}

void Frame_Driver::press(int frame, SDLKey key) { push(frame, keyEvent(SDL_KEYDOWN, key)); }
void Frame_Driver::release(int frame, SDLKey key) { push(frame, keyEvent(SDL_KEYUP, key)); }

void Frame_Driver::push(int frame, const SDL_Event& event) {
    // A frame already begun has had its queue sent, so its event must go out now: with the count
    // at 3, frame 3 is sent at once and frame 4 waits.
    if (frame <= frameCount) {
        SDL_Event copy = event;
        keyboardSees(copy);
        SDL_PushEvent(&copy);
    } else {
        queued.emplace(frame, event);
    }
}

void Frame_Driver::onFrame(std::function<void(int)> observer) { observers.push_back(std::move(observer)); }

int Frame_Driver::soundCount(const void* sound) const {
    return int(std::count(sounds.begin(), sounds.end(), sound));
}

Uint32 Frame_Driver::ticks(void* self) { return static_cast<Frame_Driver*>(self)->clock; }

void Frame_Driver::delay(void* self, Uint32 ms) {
    auto* driver = static_cast<Frame_Driver*>(self);
    driver->delays.push_back(ms);
    driver->clock += ms;
}

void Frame_Driver::paced(void* self) {
    auto* driver = static_cast<Frame_Driver*>(self);
    // Raised before anything else, so an observer that pushes for the current frame has its event
    // sent immediately.
    const int frame = ++driver->frameCount;
    driver->pushDue(frame);
    for (auto& observer : driver->observers) observer(frame);
    // Thrown last, so observers still see the limit frame before the exception leaves the game's
    // loop.
    if (frame >= driver->limit) throw Frame_Limit();
}

void Frame_Driver::heard(void* self, const _Sound_Report& report) {
    auto* driver = static_cast<Frame_Driver*>(self);
    // The count rises only at pacing, so a sound before the first paced call belongs to frame 1.
    const int frame = driver->frameCount + 1; // the frame in progress
    switch (report.kind) {
    case _Sound_Report::Loaded:
        // A later load at the same address replaces the earlier path.
        if (report.sound) driver->soundFiles[report.sound] = report.path;
        break;
    case _Sound_Report::Played: {
        driver->sounds.push_back(report.sound);
        const auto file = driver->soundFiles.find(report.sound);
        const std::string name = !report.sound ? "(silence)" : file == driver->soundFiles.end() ? "(unnamed)" : file->second;
        driver->soundNotes.push_back({frame, name + " loops " + std::to_string(report.amount)});
        break;
    }
    case _Sound_Report::Faded:
        driver->soundNotes.push_back({frame, "fade " + std::to_string(report.amount) + " ms"});
        break;
    }
}

void Frame_Driver::pushDue(int frame) {
    auto [first, last] = queued.equal_range(frame);
    for (auto it = first; it != last; ++it) {
        keyboardSees(it->second);
        SDL_PushEvent(&it->second);
    }
    queued.erase(first, last);
}

// A real keyboard sets SDL's key table as each event comes in, even one its queue has no room for;
// the driver keeps that table for the events it sends.
void Frame_Driver::keyboardSees(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN) keysDown.insert(event.key.keysym.sym);
    if (event.type == SDL_KEYUP) keysDown.erase(event.key.keysym.sym);
}

bool Frame_Driver::keyDown(void* self, int sym) { return static_cast<Frame_Driver*>(self)->keysDown.count(sym) != 0; }
