/*
 * Runs the town as a state machine whose current step is kept in the game state itself, in
 * townStep. Entering picks the welcome or the menu, and each pass of the loop runs the matching
 * screen or changes sceneId, which ends the loop and hands the state to the caller. The menu turns
 * a click into the next step, while the file screen reports back through the overridden SaveLoad
 * hooks. A loaded game leaves through a step of its own, because its sceneId may equal the one the
 * town was entered with.
 */
#include "screens/TownMode.h"

#include <string>

#include "platform/Platform.h"
#include "core/Constants.h"
#include "core/Guide.h"
#include "core/SceneId.h"
#include "core/Translate.h"
#include "screens/FacilityBackground.h"
#include "screens/ScreenButtons.h"
#include "ui/Button.h"
#include "ui/Colours.h"
#include "ui/DialogueBox.h"
#include "ui/Fonts.h"
#include "ui/TextPanel.h"

// Builds all seven entries in a fixed order, then hands out positions in a second pass. Labels and
// help are only marked for translation here; RunMenu translates them when it uses them.
std::vector<TownMenuEntry> TownMenuEntries(const City& city, int clearCount) {
    std::vector<TownMenuEntry> entries = {
        {N_("店へ行く"), N_("戦闘に使用するユニットを購入できます。"), kTownStore, city.hasStore, 0},
        {N_("依頼紹介所へ行く"), N_("依頼を受けることができます。"), kTownOffice, city.hasOffice, 0},
        {N_("ギルドへ行く"), N_("昇級試験を受けることができます。"), kTownGuild, city.hasGuild, 0},
        {N_("通行管理所へ行く"), N_("別の都市への移動許可を申請できます。"), kTownCustoms,
         city.hasCustoms && !(city.needsClear && clearCount == 0), 0},
        {N_("ゲームデータ"), N_("データのセーブとロードができます。"), kTownGameData, true, 0},
        {N_("ステータス"), N_("現在のステータスを確認できます。"), kTownStatus, true, 0},
        {N_("町を出る"), N_("別の都市へ移動ができます。"), kTownLeave, true, 0},
    };
    int y = 5;
    // Only visible entries advance y. In a city without a store the office button takes 5 and the
    // guild 35; with all seven visible the last one is at 185.
    for (TownMenuEntry& entry : entries) {
        if (!entry.visible) continue;
        entry.y = y;
        y += 30;
    }
    return entries;
}

TownMode::TownMode(GameState initial) : state_(initial) {
    const CityTable cities = BuildCityTable();
    const City city = GetCity(cities, state_.cityIndex);
    music = city.townMusic;

    background = MakeFacilityBackground(kTownBackImage, city.townRect);
}

GameState TownMode::run() {
    entrySceneId = state_.sceneId;
    // Sets townStep whatever it held before, so a facility step left over from the last visit does
    // not send the player straight back there. The city is marked as visited at once, so the
    // welcome runs a single time.
    if (state_.visited[state_.cityIndex] == 1) {
        state_.townStep = kTownMenu;
    } else {
        state_.townStep = kTownWelcome;
        state_.visited[state_.cityIndex] = 1;
    }
    if (GuideOn()) {
        // Whatever brought the player here (a battle, a purchase, travel, a
        // load), the game as it now stands is kept, as a save from the menu
        // would keep it.
        GameState kept = state_;
        // Changed in the copy only, since state_ may still have the welcome to show. The copy was
        // made after the visited mark was set, so the saved game counts this city as visited.
        kept.townStep = kTownMenu;
        autoSaved = WriteSaveFile(AutoSaveFileName(), kept);
    }
    PlayMusicFile(DataPath(kMusicFolder, music).c_str(), PLAY_LOOP);

    while (PumpMessages() != -1) {
        // Facility and leave steps only change sceneId; the loop gets here on its next pass and
        // stops.
        if (state_.sceneId != entrySceneId) break;
        switch (state_.townStep) {
            case kTownWelcome: RunWelcome(); break;
            case kTownMenu: RunMenu(); break;
            case kTownOffice: state_.sceneId = SCENE_REQUEST_OFFICE; break;
            case kTownStore: state_.sceneId = SCENE_STORE; break;
            case kTownGuild: state_.sceneId = SCENE_GUILD; break;
            case kTownCustoms: state_.sceneId = SCENE_CUSTOMS; break;
            case kTownGameData: RunFileScreen(); break;
            case kTownStatus:
                ShowStatus();
                // Without this the status screen would open again on the next pass, as ShowStatus
                // leaves the step alone.
                state_.townStep = kTownMenu;
                break;
            case kTownLeave: state_.sceneId = SCENE_WORLD_MAP; break;
            default: break;
        }
        // Set by onLoaded once state_ holds the loaded game. The step is put back to the menu so
        // that this internal value does not travel on in the returned state, and the break leaves
        // the loop without running another screen.
        if (state_.townStep == kTownLoaded) {
            state_.townStep = kTownMenu;
            break;
        }
    }

    DrawRectangle(0, 0, 640, 480, kBlack, 1);
    StopMusicFile();
    return state_;
}

void TownMode::RunWelcome() {
    RunDialogue(background, {FormatText(_("%sへようこそ"), _(kCityNames[state_.cityIndex]))});
    state_.townStep = kTownMenu;
}

// Shows the menu until a click stores the entry's step in townStep; the loop in run() then acts on
// it.
void TownMode::RunMenu() {
    const CityTable cities = BuildCityTable();
    const City city = GetCity(cities, state_.cityIndex);
    const std::vector<TownMenuEntry> entries = TownMenuEntries(city, state_.clearCount);

    std::vector<Button> buttons;
    // Hidden entries get a button too, so that buttons[i] and entries[i] always belong together.
    for (const TownMenuEntry& entry : entries) {
        buttons.emplace_back(town_buttons::MenuButton(entry.y), _(entry.label));
        buttons.back().visible = entry.visible;
    }
    const FontHandle helpFont = CreateSmallFont();
    const FontHandle buttonFont = CreateButtonFont();

    SetDrawTarget(BACK);
    while (PumpMessages() != -1) {
        DrawImage(0, 0, background, 0);
        DrawTextWithFont(500, 10, _(city.name.c_str()), kWhite, buttonFont);
        // autoSaved starts as true and is changed only with the Guide on, so the warning can't
        // appear without it. The help of a button under the mouse uses the same rectangle and is
        // drawn later, over the warning.
        if (!autoSaved) {
            DrawTextPanel(190, 10, 260, 50,
                          _("自動セーブできませんでした。メニューの「ゲームデータ」でセーブしてください。"),
                          helpFont);
        }
        bool clicked = false;
        for (size_t i = 0; i < buttons.size(); ++i) {
            const int result = buttons[i].Update(buttonFont);
            if (result == kButtonHover) {
                DrawTextPanel(190, 10, 260, 50, _(entries[i].help), helpFont);
            } else if (result == kButtonClicked) {
                state_.townStep = entries[i].step;
                clicked = true;
                // Stops polling, so a later button can't replace the step just chosen.
                break;
            }
        }
        if (clicked) break;
        PresentFrame();
    }
    SetDrawTarget(FRONT);
}

void TownMode::RunFileScreen() {
    // Points the inherited file screen at this mode's state; it has to be set before the first
    // FileScreenStep.
    targetState = &state_;
    const FontHandle helpFont = CreateSmallFont();
    const FontHandle buttonFont = CreateButtonFont();
    Button saveTab(town_buttons::kSaveTab, _("セーブ"));
    Button loadTab(town_buttons::kLoadTab, _("ロード"));
    // Each visit starts on the save tab.
    int mode = kFileScreenSave;

    SetDrawTarget(BACK);
    while (PumpMessages() != -1) {
        DrawImage(0, 0, background, 0);
        if (mode == kFileScreenSave) {
            DrawTextPanel(190, 10, 260, 50, _("データを保存するファイルを選択してください。"),
                          helpFont);
            saveTab.DrawHighlighted(buttonFont);
            if (loadTab.Update(buttonFont) == kButtonClicked) mode = kFileScreenLoad;
        } else {
            DrawTextPanel(190, 10, 260, 50, _("データを読み込むファイルを選択してください。"),
                          helpFont);
            if (saveTab.Update(buttonFont) == kButtonClicked) mode = kFileScreenSave;
            loadTab.DrawHighlighted(buttonFont);
        }
        // A tab click above has already changed mode, so the files react in the new mode in the
        // same frame, while the help text follows one frame later.
        if (FileScreenStep(mode)) break;
        PresentFrame();
    }
    SetDrawTarget(FRONT);
}
