/*
 * Checks a city's permit rules once, on the first pass of the run loop, and sends the player back
 * to town on the second. Check works on the mode's own copy of the game state; ApplyPermitRule
 * writes a granted permit into it and returns the lines to show. run hands that copy back, so
 * grants reach the game through its return value.
 */
#include "screens/CustomsMode.h"

#include "platform/Platform.h"
#include "core/Constants.h"
#include "core/SceneId.h"
#include "core/Translate.h"
#include "screens/FacilityBackground.h"
#include "ui/Colours.h"
#include "ui/DialogueBox.h"
#include "ui/Fonts.h"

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
    // The permit array is indexed by city, so a dest outside it, such as -1, still yields the
    // grant lines but writes nothing.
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
    DrawRectangle(0, 0, kScreenWidth, kScreenHeight, kBlack, 1);
    StopMusicFile();
    return state_;
}

void CustomsMode::Check() {
    const FontHandle font = CreateButtonFont();
    SetDrawTarget(BACK);
    bool pending = false;
    bool open = true;
    for (const PermitRule& rule : permits_) {
        if (!open) break;
        // A permit already held is skipped, so of two rules for one destination the second is
        // passed over once the first has granted it.
        if (rule.dest >= 0 && rule.dest < kCityCount && state_.permit[rule.dest] == 1) continue;
        pending = true;
        open = ShowDialogueLines(background_, ApplyPermitRule(rule, state_), font);
    }
    if (open && !pending) ShowDialogueLines(background_, {_(kAlreadyIssuedLine)}, font);
    SetDrawTarget(FRONT);
}
