/*
 * Runs a visit to one town as a small state machine. run() looks at state.townStep on each pass
 * and either calls a sub-screen with its own frame loop or sets the scene id of a facility, which
 * ends the visit on the next pass. RunMenu turns the clicked entry into the next step, and the
 * other sub-screens lead back to the menu. All of them work on the member state, which run()
 * returns by value.
 */
#include "town/TownMode.h"

#include <string>

#include "platform/Platform.h"
#include "core/Constants.h"
#include "core/SceneId.h"
#include "town/FacilityBackground.h"
#include "ui/Button.h"
#include "ui/DialogueBox.h"
#include "ui/TextPanel.h"

namespace {


}  // namespace

// Hidden entries stay in the list with visible false and y 0, so callers must check visible before
// using y. Customs needs more than the city having it: where needsClear is set, it stays hidden
// while clearCount is 0.
std::vector<TownMenuEntry> TownMenuEntries(const City& city, int clearCount) {
    std::vector<TownMenuEntry> entries = {
        {"店へ行く", "戦闘に使用するユニットを購入できます。", kTownStore, city.hasStore, 0},
        {"依頼紹介所へ行く", "依頼を受けることができます。", kTownOffice, city.hasOffice, 0},
        {"ギルドへ行く", "昇級試験を受けることができます。", kTownGuild, city.hasGuild, 0},
        {"通行管理所へ行く", "別の都市への移動許可を申請できます。", kTownCustoms,
         city.hasCustoms && !(city.needsClear && clearCount == 0), 0},
        {"ゲームデータ", "データのセーブとロードができます。", kTownGameData, true, 0},
        {"ステータス", "現在のステータスを確認できます。", kTownStatus, true, 0},
        {"町を出る", "別の都市へ移動ができます。", kTownLeave, true, 0},
    };
    // Just the visible entries take up a 30-pixel slot, so hidden ones leave no gap: without a
    // store, the office sits at y = 5 and the guild, if present, at 35.
    int y = 5;
    for (TownMenuEntry& entry : entries) {
        if (!entry.visible) continue;
        entry.y = y;
        y += 30;
    }
    return entries;
}

TownMode::TownMode(GameState initial) : state(initial) {
    const CityTable cities = BuildCityTable();
    const City city = GetCity(cities, state.cityIndex);
    music = city.townMusic;

    background = MakeFacilityBackground(kTownBackImage, city.townRect);
}

TownMode::~TownMode() { DeleteAllImages(); }

GameState TownMode::run() {
    entrySceneId = state.sceneId;
    // The step that came in with the state is overwritten here. A visit that ended through the
    // store leaves kTownStore behind, and keeping it would send the player straight back there.
    if (state.visited[state.cityIndex] == 1) {
        state.townStep = kTownMenu;
    } else {
        state.townStep = kTownWelcome;
        // Marked before the greeting is shown, so a city welcomes the player once even if the
        // window closes during the dialogue.
        state.visited[state.cityIndex] = 1;
    }
    PlayMusicFile(DataPath(kMusicFolder, music).c_str(), PLAY_LOOP);

    while (PumpMessages() != -1) {
        if (state.sceneId != entrySceneId) break;
        switch (state.townStep) {
            case kTownWelcome: RunWelcome(); break;
            case kTownMenu: RunMenu(); break;
            case kTownOffice: state.sceneId = SCENE_REQUEST_OFFICE; break;
            case kTownStore: state.sceneId = SCENE_STORE; break;
            case kTownGuild: state.sceneId = SCENE_GUILD; break;
            case kTownCustoms: state.sceneId = SCENE_CUSTOMS; break;
            case kTownGameData: RunFileScreen(); break;
            case kTownStatus:
                ShowStatus();
                state.townStep = kTownMenu;
                break;
            case kTownLeave: state.sceneId = SCENE_WORLD_MAP; break;
            default: break;
        }
        // Ends the visit even when the scene id is unchanged: the constructor picked the
        // background and music from the earlier cityIndex, and they would not follow a new one.
        if (state.townStep == kTownLoaded) {
            state.townStep = kTownMenu;
            break;
        }
    }

    DrawRectangle(0, 0, 640, 480, 0x000000, 1);
    StopMusicFile();
    return state;
}

void TownMode::RunWelcome() {
    const int font = CreateFontToHandle(kFontFace, 14, 6, FONT_OUTLINED);
    DialogueBox dialogue(font);
    dialogue.AddLine(std::string(kCityNames[state.cityIndex]) + "へようこそ");

    SetDrawTarget(BACK);
    while (PumpMessages() != -1) {
        DrawImage(0, 0, background, 0);
        if (dialogue.Step()) break;
        PresentFrame();
    }
    SetDrawTarget(FRONT);
    DeleteFontHandle(font);
    // Set however the loop ended; otherwise run() would show the greeting again.
    state.townStep = kTownMenu;
}

void TownMode::RunMenu() {
    const CityTable cities = BuildCityTable();
    const City city = GetCity(cities, state.cityIndex);
    const std::vector<TownMenuEntry> entries = TownMenuEntries(city, state.clearCount);

    std::vector<Button> buttons;
    for (const TownMenuEntry& entry : entries) {
        // One button is made for each entry, hidden ones included, so that index i means the same
        // in buttons and entries when the help text and step are looked up below.
        buttons.emplace_back(5, entry.y, 140, 30, entry.label);
        buttons.back().visible = entry.visible;
    }
    const int helpFont = CreateFontToHandle(kFontFace, 12, 5, FONT_PLAIN);
    const int buttonFont = CreateFontToHandle(kFontFace, 14, 6, FONT_OUTLINED);

    SetDrawTarget(BACK);
    while (PumpMessages() != -1) {
        DrawImage(0, 0, background, 0);
        DrawTextWithFont(500, 10, city.name.c_str(), 0xFFFFFF, buttonFont);
        bool clicked = false;
        for (size_t i = 0; i < buttons.size(); ++i) {
            const int result = buttons[i].Update(buttonFont);
            if (result == kButtonHover) {
                DrawTextPanel(190, 10, 260, 50, entries[i].help, helpFont);
            } else if (result == kButtonClicked) {
                // The step is only recorded here; run() acts on it once this function has returned
                // and the fonts are deleted.
                state.townStep = entries[i].step;
                clicked = true;
                break;
            }
        }
        if (clicked) break;
        PresentFrame();
    }
    SetDrawTarget(FRONT);
    DeleteFontHandle(helpFont);
    DeleteFontHandle(buttonFont);
}

// Shows the save and load tabs over one shared file screen, starting with save. townStep is not
// set here, so run() opens the screen again unless the step was changed while FileScreenStep ran.
void TownMode::RunFileScreen() {
    targetState = &state;
    const int helpFont = CreateFontToHandle(kFontFace, 12, 5, FONT_PLAIN);
    const int buttonFont = CreateFontToHandle(kFontFace, 14, 6, FONT_OUTLINED);
    Button saveTab(220, 300, 100, 20, "セーブ");
    Button loadTab(320, 300, 100, 20, "ロード");
    int mode = kFileScreenSave;

    SetDrawTarget(BACK);
    while (PumpMessages() != -1) {
        DrawImage(0, 0, background, 0);
        if (mode == kFileScreenSave) {
            DrawTextPanel(190, 10, 260, 50, "データを保存するファイルを選択してください。",
                          helpFont);
            // The open tab is drawn without polling the mouse, so just the other one can be
            // clicked.
            saveTab.DrawHighlighted(buttonFont);
            // The new mode reaches FileScreenStep in this same frame, while the help text and the
            // tab highlight follow on the next one.
            if (loadTab.Update(buttonFont) == kButtonClicked) mode = kFileScreenLoad;
        } else {
            DrawTextPanel(190, 10, 260, 50, "データを読み込むファイルを選択してください。",
                          helpFont);
            if (saveTab.Update(buttonFont) == kButtonClicked) mode = kFileScreenSave;
            loadTab.DrawHighlighted(buttonFont);
        }
        if (FileScreenStep(mode)) break;
        PresentFrame();
    }
    SetDrawTarget(FRONT);
    DeleteFontHandle(helpFont);
    DeleteFontHandle(buttonFont);
}
