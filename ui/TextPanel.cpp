/*
 * Draws framed boxes by filling a white rectangle, then a black one inset by a pixel, so the fill
 * order makes the frame. Text goes on last.
 */
#include "ui/TextPanel.h"

#include <string>

#include "platform/Platform.h"
#include "ui/Colours.h"
#include "ui/WrappedText.h"

void DrawTextPanel(int x, int y, int width, int height, std::string_view text, int font) {
    DrawRectangle(x, y, x + width, y + height, kWhite, 1);
    DrawRectangle(x + 1, y + 1, x + width - 1, y + height - 1, kBlack, 1);
    DrawWrappedText(x + 5, y + 5, width - 10, font, kWhite, text);
}

void DrawCaptionBox(std::string_view text, int font) {
    constexpr int left = 470, top = 60, right = 590, bottom = 88;
    DrawRectangle(left, top, right, bottom, kWhite, 1);
    DrawRectangle(left + 1, top + 1, right - 1, bottom - 1, kBlack, 1);
    // A string_view may lack the terminating zero that c_str() supplies.
    const std::string caption(text);
    const int textWidth = TextWidthWithFont(caption.c_str(), TextColumns(caption.c_str()), font);
    // Text 60 pixels wide starts at 470 + (120 - 60) / 2 = 500.
    DrawTextWithFont(left + (right - left - textWidth) / 2, 63, caption.c_str(), kWhite, font);
}
