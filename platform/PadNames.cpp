/*
 * Turns pad button and axis codes into names and back through two tables indexed by code, so both
 * directions share one spelling. Lookups by name try the codes in turn and ignore case. Labels
 * swap in PlayStation wording for some buttons and fall back to the plain name for the rest.
 */
#include "platform/PadNames.h"

#include <cctype>

namespace {

// Entries stand in PadButton order; a code added without its name here would leave a null pointer
// to build a string from.
constexpr const char* kButtonNames[PAD_BUTTON_END] = {
    "", "A", "B", "X", "Y", "LB", "RB", "LT", "RT", "Up", "Down", "Left", "Right", "Start", "Back",
};

constexpr const char* kAxisNames[PAD_AXIS_END] = {"leftx", "lefty"};

bool SameWord(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    // Both must end together, so "L" does not match "LB".
    return i == a.size() && b[i] == '\0';
}

}  // namespace

std::string PadButtonName(int button) {
    return button > PAD_NONE && button < PAD_BUTTON_END ? kButtonNames[button] : "";
}

int PadButtonFromName(const std::string& name) {
    // Starting past PAD_NONE keeps its empty entry from matching an empty name.
    for (int button = PAD_NONE + 1; button < PAD_BUTTON_END; ++button) {
        if (SameWord(name, kButtonNames[button])) return button;
    }
    return PAD_NONE;
}

std::string PadButtonLabel(int button, PadLabels labels) {
    if (labels == PAD_LABELS_PLAYSTATION) {
        switch (button) {
        case PAD_A: return "×";
        case PAD_B: return "○";
        case PAD_X: return "□";
        case PAD_Y: return "△";
        case PAD_LEFT_SHOULDER: return "L1";
        case PAD_RIGHT_SHOULDER: return "R1";
        case PAD_LEFT_TRIGGER: return "L2";
        case PAD_RIGHT_TRIGGER: return "R2";
        case PAD_START: return "Options";
        case PAD_BACK: return "Share";
        default: break;
        }
    }
    return PadButtonName(button);
}

std::string PadAxisName(int axis) {
    return axis >= 0 && axis < PAD_AXIS_END ? kAxisNames[axis] : "";
}

int PadAxisFromName(const std::string& name) {
    for (int axis = 0; axis < PAD_AXIS_END; ++axis) {
        if (SameWord(name, kAxisNames[axis])) return axis;
    }
    return PAD_AXIS_END;
}
