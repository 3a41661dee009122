/*
 * Runs the office as a small state machine: run() looks at officeStep on each pass and calls the
 * screen for it, and that screen leaves the next step in state_. The usual path is list, sortie
 * selection, battle, result, then back to the town. The constructor puts all missions in one
 * vector, the city's first, and a row of the list, a preview and selected_ all use the same index
 * into it. That shared order also tells whether a mission pays a reward.
 */
#include "screens/RequestOfficeMode.h"

#include <memory>

#include "battle/Battle.h"
#include "platform/Platform.h"
#include "platform/text/Encoding.h"
#include "core/Constants.h"
#include "core/GamePaths.h"
#include "core/Guide.h"
#include "core/SceneId.h"
#include "core/Translate.h"
#include "screens/FacilityBackground.h"
#include "screens/MapPreviews.h"
#include "screens/RankMoneyBox.h"
#include "screens/ResultMessage.h"
#include "screens/ScreenButtons.h"
#include "screens/SortieSelection.h"
#include "ui/Button.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"
#include "ui/ListBox.h"

std::vector<Stage> OfferedMissions(const City& city, int rank) {
    std::vector<Stage> offered;
    for (const Stage& mission : city.missions) {
        // The required rank itself is enough: a mission of rank 3 is offered at rank 3 but not at
        // rank 2.
        if (mission.requiredRank <= rank) offered.push_back(mission);
    }
    return offered;
}

// With the Guide, money is written as everywhere else ("100 G").
std::string MissionListText(const Stage& mission) {
    // TRANSLATORS: a row of the mission list: the mission's name and its reward.
    const char* format = GuideOn() ? N_("%s ： %d G") : N_("%s ： %dG");
    return FormatText(_(format), _(mission.name.c_str()), mission.reward);
}

std::string CustomListText(const CustomMission& mission, int font, int width) {
    // TRANSLATORS: a row of the mission list: a player's own mission (from a
    // mission file), which pays no reward.
    const char* format = _("%s ： 自作");
    // Measures the whole row, mark included, so the title gives way to the mark and not the other
    // way round.
    const auto fits = [&](const std::string& text) {
        return TextWidthWithFont(text.c_str(), TextColumns(text.c_str()), font) <= width;
    };
    std::string title = CustomMissionTitle(mission);
    std::string text = FormatText(format, title.c_str());
    if (fits(text)) return text;
    // Drop whole UTF-8 characters from the end until the row holds it.
    while (!title.empty()) {
        // Each pass removes at least one byte, so the loop ends. The cut starts from the last byte
        // and lands on the start of a character: "あい" is 6 bytes and becomes the 3 bytes of "あ".
        title.erase(CharacterCut(title, title.size() - 1));
        text = FormatText(format, (title + "…").c_str());
        if (fits(text)) return text;
    }
    // Reached when no shortened title fits, or when the title was empty from the start; the row is
    // then returned although it is too wide.
    return text;
}

RequestOfficeMode::RequestOfficeMode(GameState state) : state_(state) {
    const CityTable cities = BuildCityTable();
    const City& city = cities[state_.cityIndex];
    missions_ = OfferedMissions(city, state_.rank);
    // Must be taken before the custom missions are appended. With 4 city missions, indexes 0 to 3
    // pay a reward and CustomPicked() is true from 4 on.
    cityMissions_ = missions_.size();
    custom_ = OfferedCustomMissions(ReadCustomMissions(MissionsFolder()), state_.rank);
    for (const CustomMission& mission : custom_) missions_.push_back(mission.stage.stage);
    music_ = city.officeMusic;
    background_ = MakeFacilityBackground(kRequestOfficeImage, city.officeRect);
}

GameState RequestOfficeMode::run() {
    PlayMusicFile(DataPath(kMusicFolder, music_).c_str(), PLAY_LOOP);
    entrySceneId_ = state_.sceneId;
    // Start at the list whatever step the incoming state carries from an earlier visit.
    state_.officeStep = kOfficeList;
    // Leaving means changing sceneId; the step alone does not end the loop.
    while (PumpMessages() != -1 && state_.sceneId == entrySceneId_) {
        switch (state_.officeStep) {
        case kOfficeList:
            MissionList();
            break;
        case kOfficeSortie:
            // The pointer stays good during the selection because missions_ is not changed after
            // the constructor.
            RunSortieSelection(state_, background_, OfficeSortie(&missions_[selected_]));
            DrawRectangle(0, 0, kScreenWidth, kScreenHeight, kBlack, 1);
            break;
        case kOfficeBattle:
            Fight();
            break;
        case kOfficeWon:
            Won();
            break;
        case kOfficeLost:
            Lost();
            break;
        default:  // kOfficeLeave, and anything unknown
            state_.sceneId = SCENE_TOWN;
            break;
        }
    }
    DrawRectangle(0, 0, kScreenWidth, kScreenHeight, kBlack, 1);
    StopMusicFile();
    return state_;
}

void RequestOfficeMode::MissionList() {
    Button back(facility_buttons::kBack, _("戻る"));
    ListBox list(facility_buttons::kMissionRows);
    const FontHandle font = CreateButtonFont();
    for (size_t i = 0; i < cityMissions_; ++i) list.AddItem(MissionListText(missions_[i]));
    // Inside the row's 2-pixel frame with a pixel to spare on each side.
    const int room = facility_buttons::kMissionList.rowWidth - 6;
    // Custom rows follow the city's, in the order the constructor appended them, so a row number
    // can be used directly as an index into missions_.
    for (const CustomMission& mission : custom_) list.AddItem(CustomListText(mission, font, room));
    list.Place(facility_buttons::kMissionList);
    list.CreatePrevPageButton(facility_buttons::kMissionPrevPage);
    list.CreateNextPageButton(facility_buttons::kMissionNextPage);
    const FontHandle smallFont = CreateSmallFont();
    const MapPreviews previews(missions_);

    SetDrawTarget(BACK);
    while (PumpMessages() != -1) {
        DrawImage(0, 0, background_, 0);
        DrawRankMoneyBox(state_, smallFont);
        if (back.Update(font) == kButtonClicked) {
            state_.officeStep = kOfficeLeave;
            break;
        }
        const int item = list.Update(font);
        // The item is used as an index only in these two states, when the mouse is on a row.
        if (list.lastState == kButtonHover || list.lastState == kButtonClicked) {
            previews.Draw(item, 120, 200, 360, 440);
        }
        if (list.lastState == kButtonClicked) {
            selected_ = item;
            state_.officeStep = kOfficeSortie;
            break;
        }
        PresentFrame();
    }
    SetDrawTarget(FRONT);
}

void RequestOfficeMode::Fight() {
    StopMusicFile();
    auto battle = std::make_unique<Battle>(state_, missions_[selected_]);
    // The battle works from the state passed to it and its result replaces ours whole, so the
    // officeStep it returns decides what run() does next.
    state_ = battle->run();
}

void RequestOfficeMode::Won() {
    // Checked before the reward is read, so a reward written in a custom mission is not paid out.
    if (CustomPicked()) {  // the player's own mission: no reward, nothing else changes
        ShowResultMessage(background_, kWinMusic, _("自作の依頼を達成しました"));
        state_.officeStep = kOfficeLeave;
        return;
    }
    const int reward = missions_[selected_].reward;
    const char* message = GuideOn() ? N_("依頼金 %d G を得ました") : N_("依頼金%dGを得ました");
    ShowResultMessage(background_, kWinMusic, FormatText(_(message), reward));
    state_.money = AddMoney(state_.money, reward);
    state_.officeStep = kOfficeLeave;
}

void RequestOfficeMode::Lost() {
    ShowResultMessage(background_, kLoseMusic, _("依頼金は得られません"));
    state_.officeStep = kOfficeLeave;
}
