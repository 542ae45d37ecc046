/*
 * Carries waiting events into a screen's key states, one frame at a time. takeFrameInput gathers
 * events, lets go of lost controls, then has handOnFrame split the queue by the inputs that
 * inputsReadBy lists; reach applies each handed event to the feeds, and the rest waits for a later
 * frame.
 */
#include "input/ScreenInput.h"

#include "input/EventQueue.h"
#include "input/KeyMap.h"
#include "shell/FrameSeam.h"
#include "shell/System.h"

_Inputs_Read inputsReadBy(const _Screen_Input& screen) {
    _Inputs_Read read{screen.everyKey, screen.alsoReads};
    for (const _Key_Feed& feed : screen.feeds) {
        for (const _Key_Binding& binding : bindingsOf(*feed.map)) {
            if (binding.sym != No_Key_Sym) read.ids.push_back(keyInputId(binding.sym));
        }
        if (feed.pad == No_Pad) continue;
        // Controls without a key are listed too, since the pad can still drive them.
        for (const _Key_Binding& binding : bindingsOf(*feed.map)) {
            read.ids.push_back(padInputId(feed.pad, binding.control));
        }
    }
    return read;
}

namespace {

// SDL keeps its key table up to date even for events its queue had no room for, so a release it
// dropped still shows there; a pad's controls are kept as its events come.
bool stillHeldOrComing(const _Key_Feed& feed, const _Key_Binding& binding) {
    if (keyTableDown(binding.sym) || inputWaiting(keyInputId(binding.sym))) return true;
    return feed.pad != No_Pad &&
           (heldBySource(feed.pad, binding.control) || inputWaiting(padInputId(feed.pad, binding.control)));
}

void letGoLostReleases(const _Key_Feed& feed) {
    for (const _Key_Binding& binding : bindingsOf(*feed.map)) {
        if (binding.sym == No_Key_Sym || !controlHeld(*feed.key, binding.control)) continue;
        if (!stillHeldOrComing(feed, binding)) applyControl(*feed.key, binding.control, false);
    }
}

// A key event is tried on every feed through that feed's own map. Pads send no event for player 0,
// so a feed with No_Pad takes none.
void reach(const _Key_Feed& feed, const _Input_Event& event) {
    if (event.kind == _Input_Kind::Key) applyThroughMap(event, *feed.map, *feed.key);
    else if (event.kind == _Input_Kind::Pad && event.player == feed.pad) applyControl(*feed.key, event.control, event.down);
}

} // namespace

std::vector<_Input_Event> takeFrameInput(_System& system, const _Screen_Input& screen) {
    const Uint32 frame = frameInProgress();
    gatherInput(frame);
    // This must follow gatherInput: a release that has just arrived then counts as waiting and
    // keeps its turn, instead of the control being let go early.
    if (screen.letGoLost) {
        for (const _Key_Feed& feed : screen.feeds) letGoLostReleases(feed);
    }
    std::vector<_Input_Event> handed;
    // A repeated call in the same frame stops here, so the hold counters below advance at most
    // once a frame.
    if (!firstHandingOf(frame)) return handed;

    _Frame_Hand hand = handOnFrame(waitingInput(), frame, inputsReadBy(screen));
    waitingInput() = std::move(hand.waiting);
    for (const _Waiting_Event& waiter : hand.handed) {
        if (waiter.input.kind == _Input_Kind::Key) system.lastEvent = waiter.event;
        system.lastInput = waiter.input;
        for (const _Key_Feed& feed : screen.feeds) reach(feed, waiter.input);
        handed.push_back(waiter.input);
    }
    if (screen.counts) {
        for (const _Key_Feed& feed : screen.feeds) advanceHoldCounters(*feed.key);
    }
    return handed;
}
