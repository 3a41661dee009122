#include "ui/Button.h"

#include <utility>

#include "platform/Platform.h"

Button::Button(int x, int y, int width, int height) : x(x), y(y), width(width), height(height) {}

Button::Button(int x, int y, int width, int height, std::string label)
    : x(x), y(y), width(width), height(height), label(std::move(label)) {}

Button::Button(const ScreenRect& rect, std::string label)
    : Button(rect.x, rect.y, rect.w, rect.h, std::move(label)) {}

void Button::DrawLabel(int font) {
    // Integer division truncates toward zero, so a label wider than the
    // button starts left of it by half the excess.
    textOffsetX = (width - TextWidthWithFont(label.c_str(), TextColumns(label.c_str()), font)) / 2;
    textOffsetY = (height - QueryFontSize(font)) / 2;
    DrawTextWithFont(x + textOffsetX, y + textOffsetY, label.c_str(), textColour, font);
}

// The frame is always drawn and hit-tested 2 pixels wide; `borderWidth` is
// kept as a setting of the record (the store's tabs set it to 1) but does not
// change how a button looks or reacts.
constexpr int kFrame = 2;

void Button::DrawFace(int font, unsigned faceColour) {
    DrawRectangle(x + kFrame, y + kFrame, x + width - kFrame, y + height - kFrame, faceColour, 1);
    DrawLabel(font);
}

int Button::Update(int font) {
    state = kButtonIdle;
    if (!visible) return kButtonHidden;

    ReadMousePosition(&mouseX, &mouseY);
    const bool leftDown = (ReadMouseButtons() & MOUSE_LEFT) != 0;

    DrawRectangle(x, y, x + width, y + height, kButtonFrameColour, 1);
    DrawFace(font, kButtonFaceColour);

    // The frame itself counts as outside.
    const bool inside = x + kFrame < mouseX && mouseX < x + width - kFrame &&
                        y + kFrame < mouseY && mouseY < y + height - kFrame;
    if (inside && enabled) {
        if (!leftDown) pressLatch = 1;
        state = kButtonHover;
        DrawFace(font, kButtonHoverColour);
        if (leftDown && pressLatch == 1) {
            state = kButtonClicked;
            pressLatch = 2;
        }
        return state;
    }
    pressLatch = 2;
    return state;
}

void Button::DrawHighlighted(int font) {
    if (!visible) return;
    DrawRectangle(x, y, x + width, y + height, kButtonFrameColour, 1);
    DrawFace(font, kButtonHoverColour);
}
