#include "town/TitleMode.h"

#include "platform/Platform.h"
#include "core/Constants.h"
#include "core/SceneId.h"

namespace {

}  // namespace

TitleMode::TitleMode(GameState initial) : state(initial) {
    titleImage = LoadImageFile(DataPath(kImageFolder, kTitleImage).c_str());
}

TitleMode::~TitleMode() { DeleteAllImages(); }

GameState TitleMode::run() {
    SetMusicVolume(120);
    entrySceneId = state.sceneId;
    titleStep = kMainMenu;
    PlayMusicFile(DataPath(kMusicFolder, kTitleMusic).c_str(), PLAY_LOOP);

    while (PumpMessages() != -1 && state.sceneId == entrySceneId) {
        if (titleStep == kMainMenu) {
            RunMainMenu();
        } else if (titleStep == kContinue) {
            RunContinueScreen();
        }
    }

    DrawRectangle(0, 0, 640, 480, 0x000000, 1);
    StopMusicFile();
    return state;
}

void TitleMode::RunMainMenu() {
    Button newGame(250, 370, 140, 30, "はじめから");
    Button resume(250, 400, 140, 30, "つづきから");
    const int buttonFont = CreateFontToHandle(kFontFace, 14, 6, FONT_OUTLINED);
    const int titleFont = CreateFontToHandle(kFontFace, 64, 8, FONT_OUTLINED);
    const int titleWidth = TextWidthWithFont(kGameTitle, TextColumns(kGameTitle), titleFont);

    SetDrawTarget(BACK);
    while (PumpMessages() != -1) {
        DrawImageStretched(0, 0, 640, 480, titleImage, 0);
        DrawTextWithFont((640 - titleWidth) / 2, 100, kGameTitle, 0xFFFFFF, titleFont);
        if (newGame.Update(buttonFont) == kButtonClicked) {
            state.sceneId = SCENE_WORLD_MAP;
            break;
        }
        if (resume.Update(buttonFont) == kButtonClicked) {
            titleStep = kContinue;
            break;
        }
        PresentFrame();
    }
    SetDrawTarget(FRONT);
    DeleteFontHandle(buttonFont);
    DeleteFontHandle(titleFont);
}

void TitleMode::RunContinueScreen() {
    targetState = &state;
    SetDrawTarget(BACK);
    while (PumpMessages() != -1) {
        DrawImageStretched(0, 0, 640, 480, titleImage, 0);
        if (FileScreenStep(kFileScreenLoad)) break;
        PresentFrame();
    }
    SetDrawTarget(FRONT);
}
