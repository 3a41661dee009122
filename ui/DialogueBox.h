// A click-through dialogue at the bottom of the screen: one line at a time,
// a new left press (the shared clickLatch) shows the next one; and the loop
// of the screens that show one.
#pragma once

#include <string>
#include <vector>

#include "ui/ScreenRect.h"

// The box at the bottom of the screen; a click anywhere goes on.
constexpr ScreenRect kDialogueBoxRect{50, 380, 540, 100};

class DialogueBox {
public:
    explicit DialogueBox(int font);

    void AddLine(std::string text);
    // Once per frame: advances on a new left press and draws the current line.
    // True when the last line has been clicked away (nothing drawn then).
    bool Step();

    std::vector<std::string> lines;
    int current = 0;  // index of the line shown
    int font = -1;
};

// Shows the lines over a background image, one frame after another, until
// the last is clicked away: true then, and at once for no lines; false when
// the window was closed. Draws to the target in use.
bool ShowDialogueLines(int background, const std::vector<std::string>& lines, int font);

// A whole dialogue screen: the button font, drawing to the back buffer,
// ShowDialogueLines, then the front buffer again and the font freed.
bool RunDialogue(int background, const std::vector<std::string>& lines);
