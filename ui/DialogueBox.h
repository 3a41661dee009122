// A click-through dialogue at the bottom of the screen: one line at a time,
// a new left press (the shared clickLatch) shows the next one.
#pragma once

#include <string>
#include <vector>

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
