#include "shell/GameEvents.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "shell/FrameSeam.h"

namespace {

struct _Waiting_Event {
    SDL_Event event;
    unsigned firstFrame; // the first frame that could hand it on
};

std::deque<_Waiting_Event>& waiting() {
    static std::deque<_Waiting_Event> queue;
    return queue;
}

// Frames that have taken events so far.
unsigned Frames_Taken = 0;

bool isKeyEvent(const SDL_Event& event) { return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP; }

int symOf(const SDL_Event& event) { return event.key.keysym.sym; }

bool among(const std::vector<int>& syms, int sym) { return std::find(syms.begin(), syms.end(), sym) != syms.end(); }

void handOn(SDL_Event& last, const SDL_Event& event, const std::function<void(SDL_Event&)>& apply) {
    last = event;
    apply(last);
}

} // namespace

void ignoreEventsThatChangeNothing() {
    for (Uint8 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_ACTIVEEVENT, SDL_VIDEOEXPOSE,
                       SDL_VIDEORESIZE, SDL_QUIT}) {
        SDL_EventState(type, SDL_IGNORE);
    }
}

// Anything but a key event is dropped here too: SDL lets an event pushed by a program through
// whatever it ignores.
void gatherGameEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (isKeyEvent(event)) waiting().push_back({event, Frames_Taken + 1});
    }
}

bool pollFrameEvents(SDL_Event& last, const std::function<void(SDL_Event&)>& apply) {
    gatherGameEvents();
    const unsigned frame = ++Frames_Taken;
    std::deque<_Waiting_Event>& queue = waiting();
    bool handed = false;

    std::vector<int> pressedAhead, letGo;
    for (auto it = queue.begin(); it != queue.end();) {
        const int sym = symOf(it->event);
        if (it->event.type == SDL_KEYDOWN) {
            pressedAhead.push_back(sym);
            ++it;
        } else if (it->firstFrame < frame && !among(pressedAhead, sym)) {
            const SDL_Event release = it->event;
            it = queue.erase(it);
            letGo.push_back(sym);
            handOn(last, release, apply);
            handed = true;
        } else {
            ++it;
        }
    }

    if (queue.empty()) return handed;
    const SDL_Event oldest = queue.front().event;
    if (oldest.type == SDL_KEYDOWN && among(letGo, symOf(oldest))) return handed;
    queue.pop_front();
    handOn(last, oldest, apply);
    return true;
}

bool keyEventWaiting(int sym) {
    return std::any_of(waiting().begin(), waiting().end(),
                       [sym](const _Waiting_Event& waiter) { return symOf(waiter.event) == sym; });
}

bool keyIsDown(int sym) { return keyTableDown(sym); }

void clearGameEvents() { waiting().clear(); }
