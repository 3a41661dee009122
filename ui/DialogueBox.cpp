#include "ui/DialogueBox.h"

#include <utility>

#include "platform/Platform.h"
#include "ui/ClickLatch.h"
#include "ui/WrappedText.h"

DialogueBox::DialogueBox(int font) : font(font) {}

void DialogueBox::AddLine(std::string text) { lines.push_back(std::move(text)); }

bool DialogueBox::Step() {
    if (ReadLeftClick()) ++current;
    // The last line was clicked away; a dialogue with no lines, or one stepped
    // again after its end, has nothing to show either.
    if (current >= static_cast<int>(lines.size())) return true;

    DrawRectangle(50, 380, 590, 480, 0xFFFFFF, 1);
    DrawRectangle(51, 381, 589, 479, 0x000000, 1);
    DrawWrappedText(60, 390, 520, font, 0xFFFFFF, lines[current]);
    return false;
}
