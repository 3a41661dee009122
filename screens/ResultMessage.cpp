#include "screens/ResultMessage.h"

#include "platform/Platform.h"
#include "core/Constants.h"
#include "core/Translate.h"
#include "ui/ClickLatch.h"
#include "ui/Colours.h"

void ShowResultMessage(int background, const char* music, const std::string& text) {
    SetDefaultFontSize(14);
    SetDefaultFontThickness(6);
    PlayMusicFile(DataPath(kMusicFolder, music).c_str(), PLAY_BACKGROUND);
    // The English text keeps off the frame, in the middle of the box's
    // height; the Japanese draws as it always has, in its top left corner.
    const int margin = LanguageInUse() == Language::English ? kResultMargin : 0;
    SetDrawTarget(BACK);
    while (PumpMessages() != -1) {
        DrawImage(0, 0, background, 0);
        if (ReadLeftClick()) break;
        DrawRectangle(180, 220, 390, 260, kWhite, 1);
        DrawRectangle(181, 221, 389, 259, kBlack, 1);
        DrawTextDefaultFont(181 + margin, 221 + margin, text.c_str(), kWhite);
        PresentFrame();
    }
    SetDrawTarget(FRONT);
    DrawRectangle(0, 0, kScreenWidth, kScreenHeight, kBlack, 1);
    StopMusicFile();
}
