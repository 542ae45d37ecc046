#include "shell/GameEvents.h"

#include <algorithm>

#include "shell/FrameSeam.h"
#include "shell/Pace.h"

namespace {

std::deque<_Waiting_Event> waitingEvents;
Uint32 lastFrameHanded = 0; // 0: no frame yet; frames in progress count from 1

bool isKeyEvent(const SDL_Event& event) { return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP; }

int symOf(const SDL_Event& event) { return event.key.keysym.sym; }

bool among(const std::vector<int>& syms, int sym) { return std::find(syms.begin(), syms.end(), sym) != syms.end(); }

// The frame now running: frames end with their pacing call.
Uint32 frameInProgress() { return pacedFrames() + 1; }

// Anything but a key event is dropped here too: SDL lets an event pushed by a program through
// whatever it ignores.
void gatherGameEvents(Uint32 frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (isKeyEvent(event)) waitingEvents.push_back({event, frame});
    }
}

bool keyEventWaiting(int sym) {
    return std::any_of(waitingEvents.begin(), waitingEvents.end(),
                       [sym](const _Waiting_Event& waiter) { return symOf(waiter.event) == sym; });
}

void letGoLostReleases(const _Key_Reader& reader) {
    for (const _Key_Binding& binding : reader.bindings) {
        if (!controlHeld(*reader.key, binding.control)) continue;
        // SDL keeps its key table up to date even for events its queue had no room for, so a
        // release it dropped still shows there.
        if (keyTableDown(binding.sym) || keyEventWaiting(binding.sym)) continue;
        applyControl(*reader.key, binding.control, false);
    }
}

} // namespace

void ignoreEventsThatChangeNothing() {
    for (Uint8 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_ACTIVEEVENT, SDL_VIDEOEXPOSE,
                       SDL_VIDEORESIZE, SDL_QUIT}) {
        SDL_EventState(type, SDL_IGNORE);
    }
}

_Keys_Read everyKey() { return {true, {}}; }

_Keys_Read keysReadBy(const std::vector<_Key_Reader>& readers, const std::vector<int>& more) {
    _Keys_Read read{false, more};
    for (const _Key_Reader& reader : readers) {
        for (const _Key_Binding& binding : reader.bindings) read.syms.push_back(binding.sym);
    }
    return read;
}

bool readsKey(const _Keys_Read& read, int sym) { return read.everyKey || among(read.syms, sym); }

_Frame_Hand handOnFrame(const std::deque<_Waiting_Event>& waiting, Uint32 frame, const _Keys_Read& read) {
    _Frame_Hand hand;
    std::vector<int> pressedAhead, letGo;
    for (const _Waiting_Event& waiter : waiting) {
        const int sym = symOf(waiter.event);
        if (waiter.event.type == SDL_KEYDOWN) {
            pressedAhead.push_back(sym);
        } else if (Sint32(frame - waiter.arrived) > 0 && !among(pressedAhead, sym)) {
            hand.handed.push_back(waiter.event);
            letGo.push_back(sym);
            continue;
        }
        hand.waiting.push_back(waiter);
    }

    // Keys the screen does not read go by without a turn; the first one it reads ends the frame.
    while (!hand.waiting.empty()) {
        const SDL_Event& oldest = hand.waiting.front().event;
        const bool matters = readsKey(read, symOf(oldest));
        if (matters && oldest.type == SDL_KEYDOWN && among(letGo, symOf(oldest))) break;
        hand.handed.push_back(oldest);
        hand.waiting.pop_front();
        if (matters) break;
    }
    return hand;
}

bool takeFrameEvents(SDL_Event& last, const std::vector<_Key_Reader>& letGo, const _Keys_Read& read,
                     const std::function<void(SDL_Event&)>& handle) {
    const Uint32 frame = frameInProgress();
    gatherGameEvents(frame);
    for (const _Key_Reader& reader : letGo) letGoLostReleases(reader);
    if (frame == lastFrameHanded) return false;
    lastFrameHanded = frame;

    _Frame_Hand hand = handOnFrame(waitingEvents, frame, read);
    waitingEvents = std::move(hand.waiting);
    for (const SDL_Event& event : hand.handed) {
        last = event;
        handle(last);
    }
    return !hand.handed.empty();
}

void clearGameEvents() {
    waitingEvents.clear();
    lastFrameHanded = 0;
}
