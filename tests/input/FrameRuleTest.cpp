// The rule by which each frame hands on the events in the game's queue, by itself: which frame
// hands on each event, and in what order, for events that arrive in given frames.
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "input/FrameRule.h"
#include "input/ScreenInput.h"

namespace {

// Events written as a letter key and + for its press or - for its release: "a+ s+ a-". A letter's
// key symbol is its own character; an upper-case letter is that control of player 1's pad instead:
// U D L R for the directions, A B C D for the buttons.
std::vector<_Input_Event> eventsOf(const std::string& text) {
    static const std::string Pad_Controls = "UDLRABCD";
    std::vector<_Input_Event> events;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        const bool down = word[1] == '+';
        const size_t control = Pad_Controls.find(word[0]);
        if (control != std::string::npos) {
            events.push_back({_Input_Kind::Pad, down, 0, Player_One, _Control(control)});
        } else {
            events.push_back({_Input_Kind::Key, down, Sint16(word[0]), 0, _Control::Up});
        }
    }
    return events;
}

std::string wordOf(const _Input_Event& event) {
    static const std::string Pad_Controls = "UDLRABCD";
    const char name = event.kind == _Input_Kind::Pad ? Pad_Controls[size_t(event.control)] : char(event.sym);
    return std::string(1, name) + (event.down ? "+" : "-");
}

// The inputs of a screen that reads the letter keys `letters` and player 1's pad's `padLetters`.
_Inputs_Read readsOnly(const std::string& letters, const std::string& padLetters = "") {
    _Inputs_Read read{false, std::vector<int>(letters.begin(), letters.end())};
    for (const _Input_Event& event : eventsOf(padLetters)) read.ids.push_back(inputId(event));
    return read;
}

_Inputs_Read everyKey() { return {true, {}}; }

// Feeds the rule the events that arrive in each frame and writes down what each frame hands on:
// "1: a+ | 2: b+ a-", frames that hand nothing left out.
std::string framesHandedOn(const std::map<Uint32, std::string>& arrivals, const _Inputs_Read& read) {
    std::deque<_Waiting_Event> waiting;
    std::string handed;
    const Uint32 last = arrivals.rbegin()->first;
    for (Uint32 frame = 1; frame <= last || !waiting.empty(); ++frame) {
        const auto arriving = arrivals.find(frame);
        if (arriving != arrivals.end()) {
            for (const _Input_Event& event : eventsOf(arriving->second)) waiting.push_back({event, SDL_Event{}, frame});
        }
        _Frame_Hand hand = handOnFrame(waiting, frame, read);
        waiting = hand.waiting;
        if (hand.handed.empty()) continue;
        handed += (handed.empty() ? "" : " | ") + std::to_string(frame) + ":";
        for (const _Waiting_Event& waiter : hand.handed) handed += " " + wordOf(waiter.input);
    }
    return handed;
}

} // namespace

// The rule by itself: which frame hands on each event, and in what order, for events that arrive
// in given frames.
TEST(FrameRule, HandsEachEventOnInItsFrame) {
    struct Case {
        const char* name;
        std::map<Uint32, std::string> arrivals; // by frame
        const char* handed;
        _Inputs_Read read = everyKey();
    };
    // A screen that reads these keys and player 1's pad: x and g change nothing on it.
    const _Inputs_Read screen = readsOnly("asdfrudl", "U+ D+ L+ R+ A+ B+ C+ D+");
    const _Inputs_Read keyboardOnly = readsOnly("asdfrudl");
    const Case cases[] = {
        {"nothing piled up: each event in the frame it comes", {{1, "r+"}, {4, "r-"}, {5, "a+"}}, "1: r+ | 4: r- | 5: a+"},
        {"a burst of presses: one a frame, in order", {{1, "u+ d+ l+"}}, "1: u+ | 2: d+ | 3: l+"},
        {"a press and its release together: two frames", {{2, "r+ r-"}}, "2: r+ | 3: r-"},
        {"two taps together: the release is seen a frame before the next press", {{2, "r+ r- r+ r-"}},
         "2: r+ | 3: r- | 4: r+ | 5: r-"},
        {"a release goes ahead of other keys' presses the frame after it comes", {{1, "a+ s+ r- d+"}},
         "1: a+ | 2: r- s+ | 3: d+"},
        {"releases that waited go first, in the order they came", {{1, "a+ s+ u- v- d+"}},
         "1: a+ | 2: u- v- s+ | 3: d+"},
        {"a release coming a frame after the burst", {{1, "a+ s+ d+ f+"}, {2, "a-"}}, "1: a+ | 2: s+ | 3: a- d+ | 4: f+"},
        {"a release waits for a press of its own key ahead of it", {{1, "a+ f+ f- s+"}}, "1: a+ | 2: f+ | 3: f- s+"},
        {"a key let go is not pressed again in the same frame", {{1, "x+ r+"}, {2, "r- r+ r-"}},
         "1: x+ | 2: r+ | 3: r- | 4: r+ | 5: r-"},
        {"a key the screen does not read takes no turn: the press just behind it comes in the same frame",
         {{1, "x+ f+"}}, "1: x+ f+", screen},
        {"nor does a tap of one", {{1, "g+ g- f+"}}, "1: g+ g- f+", screen},
        {"keys the screen reads still come one a frame, each with the unread ones ahead of it",
         {{1, "u+ x+ d+ g+ l+"}}, "1: u+ | 2: x+ d+ | 3: g+ l+", screen},
        {"unread keys behind the frame's event wait for the next frame", {{1, "f+ x+"}, {3, "g+"}},
         "1: f+ | 2: x+ | 3: g+", screen},
        {"only unread keys waiting: all in one frame", {{1, "x+ g+ x-"}}, "1: x+ g+ x-", screen},
        {"a key let go is still seen a frame before its next press behind an unread key",
         {{1, "r+ r-"}, {2, "x+ r+"}}, "1: r+ | 2: r- x+ | 3: r+", screen},
        {"a release that waited goes first, ahead of unread keys", {{1, "a+ s+ u- x+ d+"}},
         "1: a+ | 2: u- s+ | 3: x+ d+", screen},
        // A pad's events follow the same rule as keys'.
        {"a pad's press and its release together: two frames", {{1, "A+ A-"}}, "1: A+ | 2: A-", screen},
        {"a pad's release goes at once, ahead of keys' presses", {{1, "f+ s+ R- d+"}}, "1: R- f+ | 2: s+ | 3: d+", screen},
        {"a pad's releases all go in the frame they come", {{1, "f+ R- A- B-"}}, "1: R- A- B- f+", screen},
        {"a key and a pad's button are two inputs: one let go does not hold back the other's press",
         {{1, "a+ A+ a- A-"}}, "1: a+ | 2: a- A+ | 3: A-", screen},
        {"a pad the screen does not read takes no turn", {{1, "A+ A- U+ f+"}}, "1: A+ A- U+ f+", keyboardOnly},
        {"nor on a screen that takes every key: pads are not keys", {{1, "A+ f+"}}, "1: A+ f+", everyKey()},
    };
    for (const Case& c : cases) EXPECT_EQ(framesHandedOn(c.arrivals, c.read), c.handed) << c.name;
}
