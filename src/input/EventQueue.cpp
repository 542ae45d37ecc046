/*
 * Keeps one program-wide queue of input events, along with the controls held by sources beside the
 * keyboard and the last frame that handed events on. gatherInput drains SDL into the queue,
 * stamping each event with the frame. waitingInput gives out the queue itself, so what a caller
 * takes out is gone for everyone.
 */
#include "input/EventQueue.h"

#include <algorithm>
#include <set>
#include <utility>

#include "input/KeyMap.h"
#include "input/Pads.h"
#include "shell/Pace.h"

namespace {

std::deque<_Waiting_Event> waitingEvents;
std::set<std::pair<Uint8, _Control>> sourceHeld;
Uint32 lastFrameHanded = 0; // 0: no frame yet; frames in progress count from 1

} // namespace

void ignoreEventsThatChangeNothing() {
    for (Uint8 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_ACTIVEEVENT, SDL_VIDEOEXPOSE,
                       SDL_VIDEORESIZE, SDL_QUIT}) {
        SDL_EventState(type, SDL_IGNORE);
    }
}

// When pacedFrames gives 0 this is 1, which keeps the first frame apart from the 0 in
// lastFrameHanded.
Uint32 frameInProgress() { return pacedFrames() + 1; }

// The held set changes on arrival, so heldBySource can already say no while the release still
// waits in the queue.
void queueInput(const _Input_Event& event, Uint32 frame) {
    if (event.down) sourceHeld.insert({event.player, event.control});
    else sourceHeld.erase({event.player, event.control});
    waitingEvents.push_back({event, SDL_Event{}, frame});
}

void queueInput(const _Input_Event& event) { queueInput(event, frameInProgress()); }

// Anything but a key or a pad event is dropped here too: SDL lets an event pushed by a program
// through whatever it ignores.
void gatherInput(Uint32 frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        const _Input_Event key = inputOfKey(event);
        if (key.kind == _Input_Kind::Key) waitingEvents.push_back({key, event, frame});
        for (const _Input_Event& pad : padInputOf(event)) queueInput(pad, frame);
    }
}

bool heldBySource(Uint8 player, _Control control) { return sourceHeld.count({player, control}) != 0; }

bool inputWaiting(int id) {
    return std::any_of(waitingEvents.begin(), waitingEvents.end(),
                       [id](const _Waiting_Event& waiter) { return inputId(waiter.input) == id; });
}

std::deque<_Waiting_Event>& waitingInput() { return waitingEvents; }

void clearGameEvents() {
    waitingEvents.clear();
    sourceHeld.clear();
    lastFrameHanded = 0;
}

// Asking marks the frame: for frame 7 the first call gives true, the second false.
bool firstHandingOf(Uint32 frame) {
    if (frame == lastFrameHanded) return false;
    lastFrameHanded = frame;
    return true;
}
