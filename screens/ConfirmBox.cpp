#include "screens/ConfirmBox.h"

#include "platform/Handles.h"
#include "platform/Platform.h"
#include "core/Translate.h"
#include "core/Watch.h"
#include "screens/ScreenButtons.h"
#include "ui/Button.h"
#include "ui/ClickLatch.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"
#include "ui/WrappedText.h"

namespace {

constexpr int kParagraphGap = 4;

}  // namespace

Answer AskYesNo(const std::vector<std::string>& paragraphs) {
    SaveDrawSettings();
    SetBlendMode(BLEND_NONE, 255);
    // The frame the player was looking at stays behind the box.
    SetDrawTarget(FRONT);
    const ImageHandle shown(MakeOffscreenImage(kScreenWidth, kScreenHeight));
    CaptureDrawTarget(0, 0, kScreenWidth, kScreenHeight, shown);
    SetDrawTarget(BACK);

    const FontHandle font = CreateButtonFont();
    Button yes(confirm_buttons::kYes, _("はい"));
    Button no(confirm_buttons::kNo, _("いいえ"));
    constexpr ScreenRect r = confirm_buttons::kBox;

    gameWatch.asking = true;
    Answer answer = Answer::Closed;
    while (PumpMessages() != -1) {
        // The shared latch follows the mouse, so the answering press is not
        // taken for a new click by the screen the box goes back to.
        AdvanceLatch(clickLatch, (ReadMouseButtons() & MOUSE_LEFT) != 0);
        DrawImage(0, 0, shown, 0);
        DrawRectangle(r.x, r.y, r.x + r.w, r.y + r.h, kWhite, 1);
        DrawRectangle(r.x + 1, r.y + 1, r.x + r.w - 1, r.y + r.h - 1, kBlack, 1);
        int y = r.y + 12;
        for (const std::string& paragraph : paragraphs) {
            DrawWrappedText(r.x + 10, y, r.w - 20, font, kWhite, paragraph);
            y += static_cast<int>(WrapText(r.w - 20, font, paragraph).size()) * QueryFontSize(font) +
                 kParagraphGap;
        }
        if (yes.Update(font) == kButtonClicked) {
            answer = Answer::Yes;
            break;
        }
        if (no.Update(font) == kButtonClicked) {
            answer = Answer::No;
            break;
        }
        PresentFrame();
    }
    gameWatch.asking = false;
    // The screen goes on drawing its frame over the one it showed before.
    DrawImage(0, 0, shown, 0);

    RestoreDrawSettings();
    return answer;
}
