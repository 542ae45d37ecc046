#include "shell/GameEvents.h"

#include <deque>

#include "shell/FrameSeam.h"

namespace {

std::deque<SDL_Event>& waiting() {
    static std::deque<SDL_Event> queue;
    return queue;
}

bool isKeyEvent(const SDL_Event& event) { return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP; }

} // namespace

void gatherGameEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) waiting().push_back(event);
}

bool pollGameEvent(SDL_Event& event) {
    gatherGameEvents();
    if (waiting().empty()) return false;
    event = waiting().front();
    waiting().pop_front();
    return true;
}

bool keyEventWaiting(int sym) {
    for (const SDL_Event& event : waiting()) {
        if (isKeyEvent(event) && event.key.keysym.sym == sym) return true;
    }
    return false;
}

bool keyIsDown(int sym) { return keyTableDown(sym); }

void clearGameEvents() { waiting().clear(); }
