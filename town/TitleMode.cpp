#include "town/ScreenButtons.h"
#include "town/TitleMode.h"

#include "platform/Platform.h"
#include "core/Constants.h"
#include "core/SceneId.h"
#include "core/Translate.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"

TitleMode::TitleMode(GameState initial)
    : titleImage(LoadImageFile(DataPath(kImageFolder, kTitleImage).c_str())), state_(initial) {}

GameState TitleMode::run() {
    SetMusicVolume(120);
    entrySceneId = state_.sceneId;
    titleStep = kMainMenu;
    PlayMusicFile(DataPath(kMusicFolder, kTitleMusic).c_str(), PLAY_LOOP);

    while (PumpMessages() != -1 && state_.sceneId == entrySceneId) {
        if (titleStep == kMainMenu) {
            RunMainMenu();
        } else if (titleStep == kContinue) {
            RunContinueScreen();
        }
    }

    DrawRectangle(0, 0, 640, 480, kBlack, 1);
    StopMusicFile();
    return state_;
}

void TitleMode::RunMainMenu() {
    Button newGame(title_buttons::kNewGame, _("はじめから"));
    Button resume(title_buttons::kContinue, _("つづきから"));
    const FontHandle buttonFont = CreateButtonFont();
    const FontHandle titleFont = CreateGameFont(64, 8, FONT_OUTLINED);
    const int titleWidth = TextWidthWithFont(kGameTitle, TextColumns(kGameTitle), titleFont);

    SetDrawTarget(BACK);
    while (PumpMessages() != -1) {
        DrawImageStretched(0, 0, 640, 480, titleImage, 0);
        DrawTextWithFont((640 - titleWidth) / 2, 100, kGameTitle, kWhite, titleFont);
        if (newGame.Update(buttonFont) == kButtonClicked) {
            state_.sceneId = SCENE_WORLD_MAP;
            break;
        }
        if (resume.Update(buttonFont) == kButtonClicked) {
            titleStep = kContinue;
            break;
        }
        PresentFrame();
    }
    SetDrawTarget(FRONT);
}

void TitleMode::RunContinueScreen() {
    targetState = &state_;
    SetDrawTarget(BACK);
    while (PumpMessages() != -1) {
        DrawImageStretched(0, 0, 640, 480, titleImage, 0);
        if (FileScreenStep(kFileScreenLoad)) break;
        PresentFrame();
    }
    SetDrawTarget(FRONT);
}
