/*
 * Splits the waiting events into those a frame hands on and those left for later, in two passes:
 * first the releases free to go, then the rest from the front. The given queue stays untouched,
 * and each event ends up in exactly one of the two results.
 */
#include "input/FrameRule.h"

#include <algorithm>

namespace {

// Pads' inputs are numbered above every key symbol.
constexpr int First_Pad_Id = 0x10000;

bool among(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

} // namespace

int keyInputId(int sym) { return sym; }

// Player 1 with a control of value 2 gives 65536 + 256 + 2 = 65794, beyond any Sint16 key symbol.
int padInputId(Uint8 player, _Control control) { return First_Pad_Id + player * 0x100 + int(control); }

int inputId(const _Input_Event& event) {
    return event.kind == _Input_Kind::Pad ? padInputId(event.player, event.control) : keyInputId(event.sym);
}

bool readsInput(const _Inputs_Read& read, const _Input_Event& event) {
    return (read.everyKey && event.kind == _Input_Kind::Key) || among(read.ids, inputId(event));
}

_Frame_Hand handOnFrame(const std::deque<_Waiting_Event>& waiting, Uint32 frame, const _Inputs_Read& read) {
    _Frame_Hand hand;
    std::vector<int> pressedAhead, letGo;
    for (const _Waiting_Event& waiter : waiting) {
        const int id = inputId(waiter.input);
        // The signed difference survives a wrapping frame count: frame 2 less arrival 0xFFFFFFFF
        // is 3, so still earlier.
        if (waiter.input.down) {
            pressedAhead.push_back(id);
        } else if ((Sint32(frame - waiter.arrived) > 0 || waiter.input.kind == _Input_Kind::Pad) &&
                   !among(pressedAhead, id)) {
            hand.handed.push_back(waiter);
            letGo.push_back(id);
            continue;
        }
        hand.waiting.push_back(waiter);
    }

    // Inputs the screen does not read go by without a turn; the first one it reads ends the frame.
    while (!hand.waiting.empty()) {
        const _Input_Event& oldest = hand.waiting.front().input;
        const bool matters = readsInput(read, oldest);
        // When an input's release went in the first pass, its next press stops the loop here and
        // stays queued.
        if (matters && oldest.down && among(letGo, inputId(oldest))) break;
        hand.handed.push_back(hand.waiting.front());
        hand.waiting.pop_front();
        if (matters) break;
    }
    return hand;
}
