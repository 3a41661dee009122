// Pad names: every button the game reads has one name, read back to the same
// code; the replay script's pad lines and the headless backend's queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PadNames.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessStart.h"
#include "platform/headless/ReplayScript.h"

namespace {

// Checks the pad name tables in both directions and the labels shown for each make of pad, then
// drives the headless platform with pad lines from a replay script. ReadPadEvents empties the
// platform's event queue after the pump and after each PresentFrame, so each comparison sees only
// what the script released since the previous one.
TEST(PadNames, EveryButtonAndAxisReadsBackToItsCode) {
    for (int button = PAD_NONE + 1; button < PAD_BUTTON_END; ++button) {
        const std::string name = PadButtonName(button);
        ASSERT_FALSE(name.empty()) << button;
        EXPECT_EQ(PadButtonFromName(name), button) << name;
    }
    for (int axis = 0; axis < PAD_AXIS_END; ++axis)
        EXPECT_EQ(PadAxisFromName(PadAxisName(axis)), axis) << axis;

    struct Case {
        const char* name;
        int button;
    };
    // Case is ignored ("START", "lt"), but the whole name must match: "Star" is only a prefix of
    // Start, and "AB" only begins with A.
    for (const Case& c : {Case{"a", PAD_A}, Case{"START", PAD_START}, Case{"lt", PAD_LEFT_TRIGGER},
                          Case{"", PAD_NONE}, Case{"AB", PAD_NONE}, Case{"Select", PAD_NONE},
                          Case{"Star", PAD_NONE}}) {
        EXPECT_EQ(PadButtonFromName(c.name), c.button) << '"' << c.name << '"';
    }
    EXPECT_EQ(PadButtonName(PAD_NONE), "");
    EXPECT_EQ(PadButtonName(PAD_BUTTON_END), "");
    // Axis codes start at 0, so a failed lookup can't answer 0 and gives PAD_AXIS_END instead.
    EXPECT_EQ(PadAxisFromName("rightx"), PAD_AXIS_END);
    EXPECT_EQ(PadAxisName(PAD_AXIS_END), "");
}

TEST(PadNames, PlayStationLabelsStandForItsButtons) {
    struct Case {
        int button;
        const char* xbox;
        const char* playStation;
    };
    for (const Case& c : {Case{PAD_A, "A", "×"}, Case{PAD_B, "B", "○"}, Case{PAD_X, "X", "□"},
                          Case{PAD_Y, "Y", "△"}, Case{PAD_LEFT_SHOULDER, "LB", "L1"},
                          Case{PAD_RIGHT_TRIGGER, "RT", "R2"}, Case{PAD_START, "Start", "Options"},
                          Case{PAD_BACK, "Back", "Share"}, Case{PAD_UP, "Up", "Up"}}) {
        EXPECT_EQ(PadButtonLabel(c.button, PAD_LABELS_XBOX), c.xbox);
        EXPECT_EQ(PadButtonLabel(c.button, PAD_LABELS_PLAYSTATION), c.playStation);
    }
}

// ReadPadEvent returns 0 once nothing is queued, which ends the loop with the queue empty.
std::vector<PadEvent> ReadPadEvents() {
    std::vector<PadEvent> events;
    for (PadEvent event; ReadPadEvent(&event);) events.push_back(event);
    return events;
}

TEST(PadNames, ReplayPadLinesComeOutInOrderAfterTheirFrames) {
    // "pad A" is a whole press and yields a down and an up, while pad-down and pad-up each yield
    // one event. The lower-case "down" releases the same button as "Down".
    StartHeadlessPlatform("pad-plug\npad A\nframes 1\n"
                          "pad-down Down\npad-axis lefty -20000\npad-up down\nframes 1\n"
                          "pad-unplug\nframes 1\n");
    PumpMessages();
    using E = PadEvent;
    EXPECT_EQ(ReadPadEvents(), (std::vector<PadEvent>{{E::Connected, PAD_NONE, 0},
                                                      {E::ButtonDown, PAD_A, 0},
                                                      {E::ButtonUp, PAD_A, 0}}));
    PresentFrame();
    EXPECT_EQ(ReadPadEvents(), (std::vector<PadEvent>{{E::ButtonDown, PAD_DOWN, 0},
                                                      {E::Axis, PAD_AXIS_LEFT_Y, -20000},
                                                      {E::ButtonUp, PAD_DOWN, 0}}));
    PresentFrame();
    EXPECT_EQ(ReadPadEvents(), (std::vector<PadEvent>{{E::Removed, PAD_NONE, 0}}));
    // The queue was drained just above, so this checks that a null target with nothing waiting
    // gives 0.
    EXPECT_EQ(ReadPadEvent(nullptr), 0);
    StopHeadlessPlatform();
}

}  // namespace
