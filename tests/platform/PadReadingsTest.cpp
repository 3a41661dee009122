// A pad read as it stands, look after look (the browser's pads): the events
// the game gets are those of a pad that tells of each change.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/PadReadings.h"

namespace {

// Feeds made-up snapshots of a pad to PadReadings::Read, one look after another, and compares the
// events it derives with a short text. Pad, Stick and Triggers build the snapshots, Bit turns
// button codes into mask bits, and Describe writes the events in the order they were queued. Each
// case is a sequence, because what a look yields depends on the looks before it.
constexpr unsigned Bit(int button) { return 1u << button; }

// A default PadReading stands for no pad, so connected has to be set here. held is what is down at
// this look; pressed also catches buttons that went down since the last one, even if already
// released.
PadReading Pad(unsigned held = 0, unsigned pressed = 0, int pad = 1) {
    PadReading reading;
    reading.connected = true;
    reading.pad = pad;
    reading.held = held;
    reading.pressed = pressed;
    return reading;
}
PadReading Stick(int x, int y) {
    PadReading reading = Pad();
    reading.axes[PAD_AXIS_LEFT_X] = x;
    reading.axes[PAD_AXIS_LEFT_Y] = y;
    return reading;
}
// Index 0 is the left trigger and 1 the right; their positions come out as LT and RT button
// events, not as axis events.
PadReading Triggers(int left, int right) {
    PadReading reading = Pad();
    reading.triggers[0] = left;
    reading.triggers[1] = right;
    return reading;
}

// Only axis events show their value; an empty queue gives an empty string, which is how a look
// without changes is written.
std::string Describe(const std::deque<PadEvent>& events) {
    std::string text;
    for (const PadEvent& e : events) {
        if (!text.empty()) text += ' ';
        switch (e.kind) {
        case PadEvent::ButtonDown: text += "down " + PadButtonName(e.code); break;
        case PadEvent::ButtonUp: text += "up " + PadButtonName(e.code); break;
        case PadEvent::Axis: text += PadAxisName(e.code) + '=' + std::to_string(e.value); break;
        case PadEvent::Connected: text += "plug"; break;
        case PadEvent::Removed: text += "unplug"; break;
        }
    }
    return text;
}

struct Step {
    PadReading reading;
    const char* events;  // what this look gives, as Describe writes it
    // The return value expected from Read: in these cases true exactly when the look sends a
    // button down. Plugging in, releases and stick moves leave it false.
    bool used = false;
};
struct Case {
    const char* what;
    std::vector<Step> steps;
};

TEST(PadReadings, EachLookGivesTheChangesSinceTheLastAsEvents) {
    const PadReading none;
    // The trigger steps sit on the thresholds: 16383 gives nothing, 16384 sends LT down, 8192
    // keeps it down and 8191 lets it up. Removing a pad gives "unplug" without an "up" for held
    // buttons, so the reader of the events must drop them itself.
    const std::vector<Case> cases = {
        {"no pad, none come", {{none, ""}, {none, ""}}},
        {"a pad comes, a button goes down and up",
         {{Pad(), "plug"}, {Pad(Bit(PAD_A), Bit(PAD_A)), "down A", true}, {Pad(Bit(PAD_A)), ""},
          {Pad(), "up A"}}},
        {"a pad there with a button held: it goes down at once",
         {{Pad(Bit(PAD_START)), "plug down Start", true}}},
        {"a press between two looks goes down and up",
         {{Pad(), "plug"}, {Pad(0, Bit(PAD_B) | Bit(PAD_UP)), "down B up B down Up up Up", true},
          {Pad(), ""}}},
        {"a held button pressed again between looks stays down",
         {{Pad(Bit(PAD_X)), "plug down X", true}, {Pad(Bit(PAD_X), Bit(PAD_X)), ""}}},
        {"the triggers go down past half and up below a quarter",
         {{Triggers(16383, 0), "plug"}, {Triggers(16384, 0), "down LT", true},
          {Triggers(8192, 32767), "down RT", true}, {Triggers(8191, 8191), "up LT up RT"}}},
        {"the stick at each place it stands",
         {{Stick(0, 0), "plug"}, {Stick(20000, 0), "leftx=20000"}, {Stick(20000, 0), ""},
          {Stick(0, -32768), "leftx=0 lefty=-32768"}}},
        {"the pad removed: it is gone, nothing else",
         {{Pad(Bit(PAD_A)), "plug down A", true}, {none, "unplug"}, {none, ""}}},
        {"another pad instead: the first is gone, the new one comes afresh",
         {{Pad(Bit(PAD_A)), "plug down A", true}, {Pad(Bit(PAD_A), 0, 2), "unplug plug down A", true}}},
        {"a trigger held when the pad goes is up on the next",
         {{Triggers(32767, 0), "plug down LT", true}, {none, "unplug"}, {Triggers(0, 0), "plug"}}},
    };
    for (const Case& c : cases) {
        // One object lives through all the steps of a case, since it remembers the last look; a
        // new one per case keeps held buttons from leaking into the next.
        PadReadings readings;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            std::deque<PadEvent> events;
            const bool used = readings.Read(c.steps[i].reading, events);
            EXPECT_EQ(Describe(events), c.steps[i].events) << c.what << ", look " << i;
            EXPECT_EQ(used, c.steps[i].used) << c.what << ", look " << i;
        }
    }
}

}  // namespace
