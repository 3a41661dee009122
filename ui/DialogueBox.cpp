/*
 * Shows a dialogue one line at a time, with a left click moving to the next. Step handles a single
 * frame, ShowDialogueLines repeats it over a background, and RunDialogue adds the font and the
 * switch to the back buffer. Both functions return false if PumpMessages returns -1 before the
 * last line is clicked away.
 */
#include "ui/DialogueBox.h"

#include <utility>

#include "platform/Platform.h"
#include "ui/ClickLatch.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"
#include "ui/WrappedText.h"

DialogueBox::DialogueBox(int font) : font(font) {}

void DialogueBox::AddLine(std::string text) { lines.push_back(std::move(text)); }

bool DialogueBox::Step() {
    // The click is counted before the end test, so the one that dismisses the last line returns
    // true without drawing. Holding the button down moves one line, not one per frame.
    if (ReadLeftClick()) ++current;
    // The last line was clicked away; a dialogue with no lines, or one stepped
    // again after its end, has nothing to show either.
    if (current >= static_cast<int>(lines.size())) return true;

    constexpr ScreenRect r = kDialogueBoxRect;
    DrawRectangle(r.x, r.y, r.x + r.w, r.y + r.h, kWhite, 1);
    DrawRectangle(r.x + 1, r.y + 1, r.x + r.w - 1, r.y + r.h - 1, kBlack, 1);
    DrawWrappedText(r.x + 10, r.y + 10, r.w - 20, font, kWhite, lines[current]);
    return false;
}

bool ShowDialogueLines(int background, const std::vector<std::string>& lines, int font) {
    if (lines.empty()) return true;  // nothing to say
    DialogueBox dialogue(font);
    for (const std::string& line : lines) dialogue.AddLine(line);
    while (PumpMessages() != -1) {
        DrawImage(0, 0, background, 0);
        if (dialogue.Step()) return true;
        PresentFrame();
    }
    return false;
}

// The background image is drawn but not deleted here, so it stays with the caller.
bool RunDialogue(int background, const std::vector<std::string>& lines) {
    const FontHandle font = CreateButtonFont();
    SetDrawTarget(BACK);
    const bool open = ShowDialogueLines(background, lines, font);
    SetDrawTarget(FRONT);
    return open;
}
