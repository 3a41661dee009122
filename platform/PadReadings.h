// A pad read as it stands, again and again (the browser's pads are polled),
// turned into the same pad events a backend told of each change gives
// (platform/PadNames.h). The thresholds of the triggers and the stick are
// here for every backend and the game's focus alike.
#pragma once

#include <deque>

#include "platform/PadNames.h"

// A trigger counts as down past half of its travel (0 .. 32767), and up
// again below a quarter, so one that rests near the middle does not chatter.
constexpr int kPadTriggerDown = 16384;
constexpr int kPadTriggerUp = 8192;
// Whether a trigger that was `down` is down at `value`.
bool PadTriggerDown(bool down, int value);
// The stick points once it is past kPadStickOn, and stops below kPadStickOff
// (shell/PadFocus); the page wakes from a rest as it crosses them.
constexpr int kPadStickOn = 16000;
constexpr int kPadStickOff = 8000;

// One look at the pad played with.
struct PadReading {
    bool connected = false;
    int pad = 0;           // a new number: another pad (or the same one plugged in again)
    unsigned held = 0;     // 1 << PadButton for each button down now, the triggers aside
    unsigned pressed = 0;  // the same for each that went down since the last look, up again or not
    int axes[PAD_AXIS_END] = {0, 0};  // -32768 .. 32767
    int triggers[2] = {0, 0};         // left, right: 0 .. 32767
};

class PadReadings {
public:
    // The events from the last reading to `now`, oldest first: a pad gone,
    // a pad come, then its buttons, triggers and stick. A button pressed and
    // let go between two readings goes down and up. True when a button went
    // down (the player has the pad in hand).
    bool Read(const PadReading& now, std::deque<PadEvent>& events);

private:
    PadReading last_;
    bool triggerDown_[2] = {false, false};
};
