#include "screens/ScreenButtons.h"
#include "screens/TitleMode.h"

#include <algorithm>

#include "platform/Platform.h"
#include "core/Constants.h"
#include "core/Guide.h"
#include "core/SceneId.h"
#include "core/Translate.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"

namespace {

// Whether this run's title has told already that the language asked for
// could not be used; it tells until the player first leaves its menu.
bool fallbackTold = false;

// The title picture's banner, where the main menu draws the game's title.
constexpr int kBannerLeft = 150, kBannerRight = 490, kBannerMiddle = 132;

// That note at the foot of the screen, below the buttons: in English first
// (the player asked for a language the game cannot show them now, and
// English is the one they are likeliest to read), then in Japanese, the
// language the game now speaks.
void DrawFallbackNote(int font) {
    const char* const lines[] = {kFallbackNoteInEnglish, kFallbackNote};
    int width = 0;
    for (const char* line : lines) width = std::max(width, TextWidthWithFont(line, TextColumns(line), font));
    const int size = QueryFontSize(font);
    const int left = (640 - width) / 2 - 8;
    const int top = 438;
    DrawRectangle(left, top, left + width + 16, top + 2 * size + 12, kBlack, 1);
    for (int i = 0; i < 2; ++i) DrawTextWithFont(left + 8, top + 5 + i * (size + 2), lines[i], kWhite, font);
}

}  // namespace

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
    // With the Guide, on the desktop: a way out besides the window's close.
    Button quit(title_buttons::kQuit, _("終了"));
    quit.visible = GuideOn() && CanQuitGame() == 1;
    const FontHandle buttonFont = CreateButtonFont();
    const FontHandle titleFont = CreateGameFont(64, 8, FONT_OUTLINED);
    const int titleWidth = TextWidthWithFont(kGameTitle, TextColumns(kGameTitle), titleFont);
    const bool tell = LanguageFellBack() && !fallbackTold;
    const FontHandle noteFont = tell ? CreateSmallFont() : FontHandle();

    SetDrawTarget(BACK);
    while (PumpMessages() != -1) {
        DrawImageStretched(0, 0, 640, 480, titleImage, 0);
        DrawTextWithFont((640 - titleWidth) / 2, 100, kGameTitle, kWhite, titleFont);
        if (tell) DrawFallbackNote(noteFont);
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
    if (tell) fallbackTold = true;
}

void TitleMode::RunContinueScreen() {
    targetState = &state_;
    // With the Guide, the banner says what the screen is for, as the
    // town's load screen does.
    const bool guide = GuideOn();
    const FontHandle bannerFont = CreateButtonFont();
    const char* banner = _("データを読み込むファイルを選択してください。");
    const int bannerWidth = TextWidthWithFont(banner, TextColumns(banner), bannerFont);
    SetDrawTarget(BACK);
    while (PumpMessages() != -1) {
        DrawImageStretched(0, 0, 640, 480, titleImage, 0);
        if (guide) {
            DrawTextWithFont((kBannerLeft + kBannerRight - bannerWidth) / 2,
                             kBannerMiddle - QueryFontSize(bannerFont) / 2, banner, kWhite,
                             bannerFont);
        }
        if (FileScreenStep(kFileScreenLoad)) break;
        PresentFrame();
    }
    SetDrawTarget(FRONT);
}
