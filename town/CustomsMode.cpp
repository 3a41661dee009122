/*
 * Runs the permit desk of one city. The constructor copies the city's rules, run() makes one pass
 * over them through Check and then sets the scene back to the town, and ApplyPermitRule decides a
 * rule and records the permit. The mode works on its own copy of the game state, so the caller
 * must keep what run() returns.
 */
#include "town/CustomsMode.h"

#include "platform/Platform.h"
#include "core/Constants.h"
#include "core/SceneId.h"
#include "town/FacilityBackground.h"
#include "ui/DialogueBox.h"

// A rank rule is met at rule.rank or above; the all-units rule fails as soon as one type has zero
// stock. A kind that is neither stays unmet and gets the refusal.
std::vector<std::string> ApplyPermitRule(const PermitRule& rule, GameState& state) {
    bool met = false;
    if (rule.kind == kPermitRank) {
        met = state.rank >= rule.rank;
    } else if (rule.kind == kPermitAllUnits) {
        met = true;
        for (int t = 0; t < kUnitTypeCount; ++t) {
            if (state.unitStock[t] == 0) met = false;
        }
    }
    if (!met) return rule.refusal;
    if (rule.dest >= 0 && rule.dest < kCityCount) state.permit[rule.dest] = 1;
    return rule.grant;
}

CustomsMode::CustomsMode(GameState state) : state_(state) {
    const CityTable cities = BuildCityTable();
    const City& city = cities[state_.cityIndex];
    permits_ = city.permits;
    music_ = city.customsMusic;

    background_ = MakeFacilityBackground(kCustomsImage, city.customsRect);
}

CustomsMode::~CustomsMode() { DeleteImage(background_); }

GameState CustomsMode::run() {
    PlayMusicFile(DataPath(kMusicFolder, music_).c_str(), PLAY_LOOP);
    entrySceneId_ = state_.sceneId;
    customsStep_ = 0;
    while (PumpMessages() != -1 && state_.sceneId == entrySceneId_) {
        if (customsStep_ == 0) {
            Check();
            customsStep_ = 1;
        } else {
            state_.sceneId = SCENE_TOWN;
        }
    }
    DrawRectangle(0, 0, kScreenWidth, kScreenHeight, 0x000000, 1);
    StopMusicFile();
    return state_;
}

bool CustomsMode::ShowDialogue(const std::vector<std::string>& lines, int font) {
    if (lines.empty()) return true;  // nothing to say
    DialogueBox dialogue(font);
    for (const std::string& line : lines) dialogue.AddLine(line);
    while (PumpMessages() != -1) {
        DrawImage(0, 0, background_, 0);
        if (dialogue.Step()) return true;
        PresentFrame();
    }
    return false;
}

void CustomsMode::Check() {
    const int font = CreateFontToHandle(kFontFace, 14, 6, FONT_OUTLINED);
    SetDrawTarget(BACK);
    bool pending = false;
    bool open = true;
    for (const PermitRule& rule : permits_) {
        if (!open) break;
        // A destination outside 0 to kCityCount - 1 can never be recorded as issued, so its rule
        // is put to the player on each visit.
        if (rule.dest >= 0 && rule.dest < kCityCount && state_.permit[rule.dest] == 1) continue;
        pending = true;
        // The permit is written before its dialogue opens, so it stands even if the window closes
        // midway. A refusal does not end the loop; the next rule is still tried.
        open = ShowDialogue(ApplyPermitRule(rule, state_), font);
    }
    if (open && !pending) ShowDialogue({kAlreadyIssuedLine}, font);
    SetDrawTarget(FRONT);
    DeleteFontHandle(font);
}
