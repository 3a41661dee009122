/*
 * Draws the help panel over the screen in use and turns or closes it on input. ShowHelp builds one
 * HelpOverlay and hands it to RunOverlay, which drives it through Draw and Step. The two meet in
 * page_: Step advances it and Draw picks the page by it. Whether the pad points and whether the
 * Guide is on are read once, as the overlay is built, so the kind of control list and the number
 * of pages stay fixed while it is open.
 */
#include "shell/HelpOverlay.h"

#include <string>
#include <vector>

#include "platform/KeyNames.h"
#include "platform/PadNames.h"
#include "platform/Platform.h"
#include "ui/ClickLatch.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"
#include "ui/Shortcuts.h"
#include "ui/WrappedText.h"
#include "core/Guide.h"
#include "core/OverlayText.h"
#include "core/Translate.h"
#include "shell/Overlay.h"
#include "shell/ShortcutLines.h"
#include "screens/NewcomerTips.h"

namespace {

constexpr int kLeft = 20, kTop = 16, kRight = 620, kBottom = 464;
constexpr int kKeysX = 44, kDoesX = 190;

class HelpOverlay : public Overlay {
public:
    HelpOverlay() : titleFont_(CreateButtonFont()), font_(CreateSmallFont()) {}

    void Draw() override {
        DrawOverlayPanel(kLeft, kTop, kRight, kBottom);
        if (page_ == kNewcomerPage) {
            DrawNewcomerPage();
            return;
        }
        const int lh = QueryFontSize(font_) + 3;
        int y = kTop + 12;
        DrawTextWithFont(kLeft + 16, y, _(kHelpTitle), kWhite, titleFont_);
        y += QueryFontSize(titleFont_) + 10;
        DrawTextWithFont(kLeft + 16, y, _(kHelpControlsHeading), kOverlayHeadingColour, font_);
        y += lh;
        if (pad_) {
            const auto labels = static_cast<PadLabels>(ReadPadLabels());
            for (const PadControlLine& line : FixedPadLines()) {
                // A line tied to one button shows that button's label for the pad in use; a line
                // with PAD_NONE has no single button to name and shows its own translated text.
                const std::string keys =
                    line.button != PAD_NONE ? PadButtonLabel(line.button, labels) : _(line.keys);
                DrawTextWithFont(kKeysX, y, keys.c_str(), kWhite, font_);
                DrawTextWithFont(kDoesX, y, _(line.does), kWhite, font_);
                y += lh;
            }
        } else {
            for (const ControlLine& line : FixedControlLines()) {
                DrawTextWithFont(kKeysX, y, _(line.keys), kWhite, font_);
                DrawTextWithFont(kDoesX, y, _(line.does), kWhite, font_);
                y += lh;
            }
        }
        for (const ShortcutLine& line : ShortcutLines(pad_, static_cast<PadLabels>(ReadPadLabels()))) {
            DrawTextWithFont(kKeysX, y, line.keys.c_str(), kWhite, font_);
            DrawTextWithFont(kDoesX, y, line.does, kWhite, font_);
            y += lh;
        }
        y += 8;
        DrawTextWithFont(kLeft + 16, y, _(kHelpTipsHeading), kOverlayHeadingColour, font_);
        y += lh;
        for (const char* text : HelpTips()) {
            const char* tip = _(text);
            // Wrapped here only to count the lines, so width and font must match the drawing call
            // below. The width is 620 - 44 - 40 = 536; a tip of three lines in a font of size 12
            // moves y by 3 * 12 + 6 = 42.
            const std::vector<std::string> lines = WrapText(kRight - kKeysX - 40, font_, tip);
            DrawWrappedText(kKeysX - 5, y, kRight - kKeysX - 40, font_, kWhite, tip);
            y += static_cast<int>(lines.size()) * QueryFontSize(font_) + 6;
        }
        DrawHint(pages_ > 1 ? kHelpNextPageHint : CloseHint());
    }

    // A click or a key turns to the next page, or closes on the last.
    bool Step() override {
        const ClickEdges clicks = AdvanceClickLatches(ReadMouseButtons());
        // Both queues are emptied even after the first press is found, so several presses waiting
        // in one step turn a single page and none is left over to turn the next.
        bool keyed = false;
        while (ReadKeyPress() != KEY_NONE) keyed = true;
        for (PadEvent pad; ReadPadEvent(&pad);) keyed = keyed || pad.kind == PadEvent::ButtonDown;
        if (!(clicks.left || clicks.right || keyed)) return true;
        // False closes the overlay. With one page the first press gives 1 < 1 and closes; with two
        // it gives 1 < 2 and shows the newcomer page, and the second press gives 2 < 2 and closes.
        return ++page_ < pages_;
    }

private:
    static constexpr int kNewcomerPage = 1;

    const char* CloseHint() const { return pad_ ? kHelpPadCloseHint : kHelpCloseHint; }

    void DrawHint(const char* text) const {
        const char* hint = _(text);
        const int lh = QueryFontSize(font_) + 3;
        const int hintWidth = TextWidthWithFont(hint, TextColumns(hint), font_);
        // Centred between the panel's edges: a hint 200 wide starts at (20 + 620 - 200) / 2 = 220.
        DrawTextWithFont((kLeft + kRight - hintWidth) / 2, kBottom - 12 - lh, hint,
                         kOverlayHintColour, font_);
    }

    // The Guide's page: what a newcomer should know before the first exam.
    void DrawNewcomerPage() const {
        int y = kTop + 12;
        DrawTextWithFont(kLeft + 16, y, _(kHelpTitle), kWhite, titleFont_);
        y += QueryFontSize(titleFont_) + 10;
        DrawTextWithFont(kLeft + 16, y, _(kNewcomerTipsHeading), kOverlayHeadingColour, font_);
        y += QueryFontSize(font_) + 3;
        for (const std::string& tip : NewcomerTips()) {
            const std::vector<std::string> lines = WrapText(kRight - kKeysX - 40, font_, tip);
            DrawWrappedText(kKeysX - 5, y, kRight - kKeysX - 40, font_, kWhite, tip);
            y += static_cast<int>(lines.size()) * QueryFontSize(font_) + 10;
        }
        // This page comes last whenever it is shown, so it needs no next-page hint.
        DrawHint(CloseHint());
    }

    FontHandle titleFont_;
    FontHandle font_;
    // The pad's buttons in place of the mouse's and the keys', when the pad
    // points the game's pointer.
    bool pad_ = PadPointing() != 0;
    int page_ = 0;
    // With the Guide, a second page of tips for newcomers.
    int pages_ = GuideOn() ? 2 : 1;
};

}  // namespace

bool ShowHelp() {
    HelpOverlay help;
    return RunOverlay(help);
}
