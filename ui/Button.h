// The rectangular text button every screen is built from: a white 2-pixel
// frame around a black face with a centred label. It draws itself and polls
// the mouse in the same call, once per frame.
#pragma once

#include <string>

#include "ui/ScreenRect.h"

constexpr unsigned kButtonFrameColour = 0xFFFFFF;
constexpr unsigned kButtonFaceColour = 0x000000;
constexpr unsigned kButtonHoverColour = 0x0000FF;
constexpr unsigned kLabelColour = 0xFFFFFF;
constexpr unsigned kGreyedLabelColour = 0x555555;

// Results of Button::Update.
constexpr int kButtonHidden = 0;
constexpr int kButtonIdle = 1;
constexpr int kButtonHover = 2;
constexpr int kButtonClicked = 3;

class Button {
public:
    Button() = default;
    Button(int x, int y, int width, int height);
    Button(int x, int y, int width, int height, std::string label);
    Button(const ScreenRect& rect, std::string label);

    // Draws the button and polls the mouse: 0 when invisible (nothing drawn),
    // else 1 idle, 2 mouse over, 3 clicked (reported once per press).
    int Update(int font);
    // Draws the mouse-over look without looking at the mouse; for the button
    // of the sub-screen that is open. Nothing when invisible.
    void DrawHighlighted(int font);

    int borderWidth = 2;   // width of the white frame
    int pressLatch = 2;    // 1 = the left button was seen up over the button; 2 = not armed
    int state = kButtonIdle;  // result of the last Update
    int mouseX = 0, mouseY = 0;  // mouse position read by the last Update
    int x = 0, y = 0, width = 0, height = 0;  // outer rectangle
    unsigned textColour = kLabelColour;
    int textOffsetX = 0, textOffsetY = 0;  // label position inside, computed at each draw
    bool enabled = true;   // reacts to the mouse
    bool visible = true;   // false: Update neither draws nor reacts
    std::string label;     // UTF-8

private:
    void DrawFace(int font, unsigned faceColour);
    void DrawLabel(int font);
};
