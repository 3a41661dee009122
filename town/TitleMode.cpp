/*
 * Runs the title screen as two sub-screens, each with its own frame loop. run() calls the one
 * titleStep selects until the scene id changes or PumpMessages returns -1. The main menu picks the
 * next step or scene, and the continue screen lets the file screen work on state_. The resulting
 * state goes back to the caller by value.
 */
#include "town/ScreenButtons.h"
#include "town/TitleMode.h"

#include "platform/Platform.h"
#include "core/Constants.h"
#include "core/Guide.h"
#include "core/SceneId.h"
#include "core/Translate.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"

namespace {

// The title picture's banner, where the main menu draws the game's title.
constexpr int kBannerLeft = 150, kBannerRight = 490, kBannerMiddle = 132;

}  // namespace

TitleMode::TitleMode(GameState initial) : state_(initial) {
    titleImage = LoadImageFile(DataPath(kImageFolder, kTitleImage).c_str());
}

TitleMode::~TitleMode() { DeleteAllImages(); }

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

// A button's Update both draws and polls, so these calls must come after the picture and the title
// or they would be painted over. The first button clicked ends the loop before the later ones are
// drawn.
void TitleMode::RunMainMenu() {
    Button newGame(title_buttons::kNewGame, _("はじめから"));
    Button resume(title_buttons::kContinue, _("つづきから"));
    // With the Guide, on the desktop: a way out besides the window's close.
    Button quit(title_buttons::kQuit, _("終了"));
    // Update returns kButtonHidden for an invisible button, so the loop needs no separate test
    // before polling quit.
    quit.visible = GuideOn() && CanQuitGame() == 1;
    const int buttonFont = CreateButtonFont();
    const int titleFont = CreateFontToHandle(kFontFace, 64, 8, FONT_OUTLINED);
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
        if (quit.Update(buttonFont) == kButtonClicked) {
            QuitGame();
            break;
        }
        PresentFrame();
    }
    SetDrawTarget(FRONT);
    DeleteFontHandle(buttonFont);
    DeleteFontHandle(titleFont);
}

// Leaving the loop does not change titleStep by itself. Unless onBack has set it to kMainMenu or
// the scene id has changed, run() opens this screen again.
void TitleMode::RunContinueScreen() {
    // FileScreenStep receives just a mode, so the state it works on is handed over here, before
    // the first step.
    targetState = &state_;
    // With the Guide, the banner says what the screen is for, as the
    // town's load screen does.
    const bool guide = GuideOn();
    const int bannerFont = CreateButtonFont();
    const char* banner = _("データを読み込むファイルを選択してください。");
    const int bannerWidth = TextWidthWithFont(banner, TextColumns(banner), bannerFont);
    SetDrawTarget(BACK);
    while (PumpMessages() != -1) {
        DrawImageStretched(0, 0, 640, 480, titleImage, 0);
        if (guide) {
            // Centres the text on the banner's middle, x = 320: a text 300 pixels wide starts at
            // (150 + 490 - 300) / 2 = 170.
            DrawTextWithFont((kBannerLeft + kBannerRight - bannerWidth) / 2,
                             kBannerMiddle - QueryFontSize(bannerFont) / 2, banner, kWhite,
                             bannerFont);
        }
        if (FileScreenStep(kFileScreenLoad)) break;
        PresentFrame();
    }
    SetDrawTarget(FRONT);
    DeleteFontHandle(bannerFont);
}
