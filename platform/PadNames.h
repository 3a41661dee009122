// The game controller as the game reads it, by code and by name. Every
// backend turns its own pad events into these; replay scripts, the settings
// file and the README name them as below.
#pragma once

#include <string>

// The buttons, as on an Xbox-style pad (A below, B right, X left, Y above).
enum PadButton {
    PAD_NONE = 0,
    PAD_A,
    PAD_B,
    PAD_X,
    PAD_Y,
    PAD_LEFT_SHOULDER,
    PAD_RIGHT_SHOULDER,
    PAD_LEFT_TRIGGER,
    PAD_RIGHT_TRIGGER,
    PAD_UP,  // the D-pad
    PAD_DOWN,
    PAD_LEFT,
    PAD_RIGHT,
    PAD_START,
    PAD_BACK,
    PAD_BUTTON_END,  // one past the last button
};

// The left stick's two axes; a value runs from -32768 to 32767, right and
// down positive.
enum PadAxis { PAD_AXIS_LEFT_X, PAD_AXIS_LEFT_Y, PAD_AXIS_END };

// One thing a pad did, oldest first.
struct PadEvent {
    enum Kind {
        ButtonDown,  // code: PadButton
        ButtonUp,
        Axis,        // code: PadAxis, value: where the stick stands
        Connected,   // a pad is there to play with (plugged in, or there at start)
        Removed,     // the pad played with is gone
    };
    Kind kind = ButtonDown;
    int code = PAD_NONE;
    int value = 0;
    bool operator==(const PadEvent&) const = default;
};

// The button's name: "A", "B", "X", "Y", "LB", "RB", "LT", "RT", "Up",
// "Down", "Left", "Right", "Start", "Back"; "" for a code that is no button.
std::string PadButtonName(int button);
// The code of a button name as PadButtonName spells it (in any case);
// PAD_NONE for an unknown name.
int PadButtonFromName(const std::string& name);
// Which labels the pad in hand prints on its buttons.
enum PadLabels { PAD_LABELS_XBOX, PAD_LABELS_PLAYSTATION };
// The button as the pad's labels call it, for the help: PadButtonName's for
// an Xbox-style pad; on a PlayStation pad "×" (A), "○" (B), "□" (X), "△" (Y),
// "L1", "R1", "L2", "R2", "Options" (Start), "Share" (Back).
std::string PadButtonLabel(int button, PadLabels labels);
// "leftx", "lefty"; "" for no axis.
std::string PadAxisName(int axis);
// PAD_AXIS_END for an unknown name.
int PadAxisFromName(const std::string& name);
