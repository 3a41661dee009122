/*
 * Gives the places a player can click fixed text names, and turns a name into a screen point when
 * its button is up. BuildTable pairs each name with a screen and a point; Spot then compares that
 * screen with the GameWatch and answers with the point or the reason it is absent. FindButton does
 * this for one name and ShownButtons for the whole table, with extra checks for what covers what.
 * FixedButtonPoints and TownMenuPoints give points without a running game. The table is built anew
 * in each call, so a pointer into it must not outlive that call's own copy.
 */
#include "screens/ButtonNames.h"

#include <algorithm>
#include <span>

#include "platform/Platform.h"
#include "battle/BattleSim.h"
#include "battle/PanelLayout.h"
#include "core/Guide.h"
#include "core/SaveFile.h"
#include "core/SceneId.h"
#include "screens/GuildMode.h"
#include "screens/RequestOfficeMode.h"
#include "screens/ScreenButtons.h"
#include "screens/SortieSelection.h"
#include "screens/TownMode.h"
#include "ui/DialogueBox.h"

namespace {

// Where a name's button can be on screen.
enum class Screen {
    Title,
    TitleQuit,  // the title's Quit, shown with the Guide where the game can quit
    File,      // the file screen of the title or the town
    TownFile,  // the town's file screen only (its tabs)
    Map,
    TownMenu,
    Status,
    Store,
    Office,
    Guild,      // the exam list
    GuildBack,  // the exam list and the top rank's message
    Sortie,
    Battle,
    BattleCommand,  // while a placed unit is chosen
    Confirm,        // the Guide's yes/no question, over any screen
    Dialogue,
};

// BuildTable fills this by position, so the order of the fields matters.
struct NamedButton {
    std::string name;
    Screen screen;
    ScreenPoint at;       // none for the town menu's buttons
    int which = 0;        // the town menu: its townStep; the map: the city; a row: its index
    ScreenPoint inGuild;  // the sortie screen's page buttons when the guild calls it
};

// In the order of the city indices: entry i names the marker of cities[i] and is shown by
// permit[i]. A larger kCityCount needs a name here too, since an entry left out would be a null
// pointer.
constexpr const char* kCityButtonNames[kCityCount] = {
    "ural", "murray", "parana", "angara", "zambezi", "volga",
    "amur", "brahmaputra", "juba", "rio_grande", "yukon",
};

// The town menu's buttons by the townStep each leads to.
constexpr std::pair<const char*, int> kTownMenuNames[] = {
    {"town.store", kTownStore},         {"town.office", kTownOffice},
    {"town.guild", kTownGuild},         {"town.customs", kTownCustoms},
    {"town.game_data", kTownGameData},  {"town.status", kTownStatus},
    {"town.leave", kTownLeave},
};

// The speeds' buttons, slowest first.
constexpr const char* kSpeedButtonNames[kSpeedCount] = {
    "battle.speed1x", "battle.speed2x", "battle.speed4x", "battle.speed8x"};

// Names have to be unique, because Find stops at the first match. The order here is also the order
// in which ShownButtons and FixedButtonPoints list their points.
std::vector<NamedButton> BuildTable() {
    std::vector<NamedButton> t;
    // The guild's point starts as a copy of the ordinary one, so only buttons that move there need
    // to set it afterwards.
    auto add = [&t](std::string name, Screen screen, ScreenPoint at, int which = 0) {
        t.push_back({std::move(name), screen, at, which, at});
    };
    // Names count from 1 and `which` from 0: "store.row1" is the row with index 0.
    auto addRows = [&add](const std::string& stem, Screen screen, const ListPlace& place, int rows) {
        for (int r = 0; r < rows; ++r) add(stem + std::to_string(r + 1), screen, RowMiddle(place, r), r);
    };
    auto addPages = [&add](const std::string& screenName, Screen screen, const ScreenRect& prev,
                           const ScreenRect& next) {
        add(screenName + ".prev_page", screen, Middle(prev));
        add(screenName + ".next_page", screen, Middle(next));
    };

    add("title.new_game", Screen::Title, Middle(title_buttons::kNewGame));
    add("title.continue", Screen::Title, Middle(title_buttons::kContinue));
    add("title.quit", Screen::TitleQuit, Middle(title_buttons::kQuit));

    for (int i = 0; i < kSaveSlotCount; ++i) {
        add("file.slot" + std::to_string(i + 1), Screen::File, Middle(file_buttons::Slot(i)));
    }
    add("file.back", Screen::File, Middle(file_buttons::kBack));
    add("file.save_tab", Screen::TownFile, Middle(town_buttons::kSaveTab));
    add("file.load_tab", Screen::TownFile, Middle(town_buttons::kLoadTab));

    const CityTable cities = BuildCityTable();
    for (int i = 0; i < kCityCount; ++i) {
        // The index goes into `which`, where Spot uses it to look up the city's permit.
        add(std::string("map.") + kCityButtonNames[i], Screen::Map,
            Middle(map_buttons::CityMarker(cities[static_cast<size_t>(i)])), i);
    }

    // These get an empty point, because their height comes from the menu entries of the town being
    // visited. Spot finds it by the step kept in `which`.
    for (const auto& [name, step] : kTownMenuNames) add(name, Screen::TownMenu, {}, step);

    addRows("status.row", Screen::Status, town_buttons::kStatusList, town_buttons::kStatusRows);
    addPages("status", Screen::Status, town_buttons::kStatusPrevPage, town_buttons::kStatusNextPage);
    add("status.back", Screen::Status, Middle(town_buttons::kStatusBack));

    addRows("store.row", Screen::Store, facility_buttons::kStoreList, facility_buttons::kStoreRows);
    addPages("store", Screen::Store, facility_buttons::kStorePrevPage, facility_buttons::kStoreNextPage);
    add("store.buy_tab", Screen::Store, Middle(facility_buttons::kBuyTab));
    add("store.sell_tab", Screen::Store, Middle(facility_buttons::kSellTab));
    add("store.back", Screen::Store, Middle(facility_buttons::kBack));

    addRows("office.row", Screen::Office, facility_buttons::kMissionList, facility_buttons::kMissionRows);
    addPages("office", Screen::Office, facility_buttons::kMissionPrevPage,
             facility_buttons::kMissionNextPage);
    add("office.back", Screen::Office, Middle(facility_buttons::kBack));

    // One row per exam offered: ten at most, at rank 0.
    addRows("guild.row", Screen::Guild, facility_buttons::kExamList, kTopRank);
    // Has a screen value of its own because it is also up with the top rank's message, where the
    // exam rows are not.
    add("guild.back", Screen::GuildBack, Middle(facility_buttons::kBack));

    addRows("sortie.owned", Screen::Sortie, sortie_buttons::kOwnedList, sortie_buttons::kOwnedRows);
    addRows("sortie.chosen", Screen::Sortie, sortie_buttons::kChosenList, kMaxSortieUnits);
    addPages("sortie", Screen::Sortie, sortie_buttons::kOfficePrevPage, sortie_buttons::kOfficeNextPage);
    // Changes the two entries addPages has just appended, previous then next. Nothing may be added
    // between that call and these two lines, or the wrong buttons get the guild's points.
    t[t.size() - 2].inGuild = Middle(sortie_buttons::kGuildPrevPage);
    t[t.size() - 1].inGuild = Middle(sortie_buttons::kGuildNextPage);
    add("sortie.start", Screen::Sortie, Middle(sortie_buttons::kStart));
    add("sortie.back", Screen::Sortie, Middle(sortie_buttons::kBack));

    for (int i = 0; i < kSortieSlots; ++i) {
        add("battle.slot" + std::to_string(i + 1), Screen::Battle, Middle(SlotRect(i)));
    }
    add("battle.next_wave", Screen::Battle, Middle(kNextWaveButton));
    for (int i = 0; i < kSpeedCount; ++i) add(kSpeedButtonNames[i], Screen::Battle, Middle(SpeedButton(i)));
    add("battle.recall", Screen::BattleCommand, Middle(kRecallButton));
    add("battle.upgrade", Screen::BattleCommand, Middle(kUpgradeButton));

    add("confirm.yes", Screen::Confirm, Middle(confirm_buttons::kYes));
    add("confirm.no", Screen::Confirm, Middle(confirm_buttons::kNo));

    add("dialogue.next", Screen::Dialogue, Middle(kDialogueBoxRect));
    return t;
}

// The entry of the name, or null.
const NamedButton* Find(const std::vector<NamedButton>& table, const std::string& name) {
    const auto it = std::find_if(table.begin(), table.end(),
                                 [&name](const NamedButton& b) { return b.name == name; });
    // Points into the caller's table, and is good only while that vector lives and isn't changed.
    return it == table.end() ? nullptr : &*it;
}

// The town marks its state as the menu's before it writes a file, so after
// a save that failed, its file screen (still up) reads as the menu: the
// file screen's names are taken there too (a click where nothing stands
// does nothing).
bool TownFileScreen(const GameState& state) {
    return state.townStep == kTownGameData || state.townStep == kTownMenu;
}

// Goes by the parts the panel's current mode lays out, so it holds for any mode that includes the
// command area.
bool ShowsCommands(const BattleSim& battle) {
    const std::span<const PanelPart> parts = PanelParts(battle.panelMode);
    return std::find(parts.begin(), parts.end(), PanelPart::CommandArea) != parts.end();
}

}  // namespace

// The temporary table lasts until the comparison is done, and the pointer isn't kept.
bool IsButtonName(const std::string& name) { return Find(BuildTable(), name) != nullptr; }

// An index outside the cities gives an empty name rather than null.
const char* CityButtonName(int city) {
    return city >= 0 && city < kCityCount ? kCityButtonNames[city] : "";
}

namespace {

// Needs a button that isn't null. Each case first settles whether the screen is up, then whether
// this one button is on it, so the reason given names the first thing that failed.
ButtonSpot Spot(const NamedButton* button, const GameWatch& watch) {
    const GameState* state = watch.state;
    // A screen of the scene, with no battle over it.
    auto in = [&](int scene) {
        // True only when there is a state, so the cases below may read *state only after this has
        // held. A battle hides the scene beneath it, whatever the scene's id says.
        return state != nullptr && watch.sceneId == scene && watch.battle == nullptr;
    };
    auto shown = [](ScreenPoint at) { return ButtonSpot{true, at, ""}; };
    auto absent = [](const std::string& why) { return ButtonSpot{false, {}, "not on screen: " + why}; };

    switch (button->screen) {
    case Screen::Title:
        return in(SCENE_TITLE) ? shown(button->at) : absent("the title is not up");
    case Screen::TitleQuit:
        if (!in(SCENE_TITLE)) return absent("the title is not up");
        if (!GuideOn() || CanQuitGame() != 1) return absent("the title shows no Quit");
        return shown(button->at);
    case Screen::File:
        // Doesn't tell whether the title is showing its file list at the moment; ShownButtons
        // settles that by the frame in which the file screen was drawn.
        if (in(SCENE_TITLE) || (in(SCENE_TOWN) && TownFileScreen(*state))) return shown(button->at);
        return absent("no file screen is up");
    case Screen::TownFile:
        if (in(SCENE_TOWN) && TownFileScreen(*state)) return shown(button->at);
        return absent("the town's file screen is not up");
    case Screen::Map:
        if (!in(SCENE_WORLD_MAP)) return absent("the world map is not up");
        // Only the value 1 counts as a permit. The row of `permit` is the city index stored by
        // BuildTable.
        if (state->permit[button->which] != 1) return absent("no permit for that city");
        return shown(button->at);
    case Screen::TownMenu: {
        if (!in(SCENE_TOWN) || state->townStep != kTownMenu) return absent("the town menu is not up");
        // Has to come before the lookups below: the index is used both for the city table and for
        // the name in the last message.
        if (state->cityIndex < 0 || state->cityIndex >= kCityCount) return absent("no such town");
        const CityTable cities = BuildCityTable();
        const City& city = cities[static_cast<size_t>(state->cityIndex)];
        for (const TownMenuEntry& entry : TownMenuEntries(city, state->clearCount)) {
            // An entry that is in the menu but not visible counts as absent. The point is made
            // from the entry's own y.
            if (entry.step == button->which && entry.visible)
                return shown(Middle(town_buttons::MenuButton(entry.y)));
        }
        return absent(std::string("the menu of ") + kCityButtonNames[state->cityIndex] +
                      " has no such button");
    }
    case Screen::Status:
        if (in(SCENE_TOWN) && state->townStep == kTownStatus) return shown(button->at);
        return absent("the status screen is not up");
    case Screen::Store:
        return in(SCENE_STORE) ? shown(button->at) : absent("the store is not up");
    case Screen::Office:
        if (in(SCENE_REQUEST_OFFICE) && state->officeStep == kOfficeList) return shown(button->at);
        return absent("the office's mission list is not up");
    case Screen::Guild:
    case Screen::GuildBack: {
        // The list is up only for ranks from 1 to kTopRank - 1, and only at the entry step.
        const bool list = in(SCENE_GUILD) && state->guildStep == kGuildEntry && state->rank > 0 &&
                          state->rank < kTopRank;
        if (button->screen == Screen::GuildBack && in(SCENE_GUILD) && state->guildStep == kGuildTopRank)
            return shown(button->at);
        if (!list) return absent("the guild's exam list is not up");
        // The table has kTopRank rows whatever the rank. With three exams offered, `which` 0 to 2
        // pass, so guild.row3 is shown and guild.row4 is not.
        if (button->screen == Screen::Guild &&
            button->which >= static_cast<int>(OfferedExams(state->rank).size()))
            return absent("the exam list is shorter");
        return shown(button->at);
    }
    case Screen::Sortie:
        if (in(SCENE_REQUEST_OFFICE) && state->officeStep == kOfficeSortie) return shown(button->at);
        // The guild opens the same sortie screen for its exams. Apart from the two page buttons,
        // inGuild equals `at`, so one return serves all the names.
        if (in(SCENE_GUILD) && (state->guildStep == kGuildSortie || state->guildStep == kGuildFirstExam))
            return shown(button->inGuild);
        return absent("the sortie screen is not up");
    case Screen::Battle:
        // The scene isn't looked at: a battle in the watch is enough.
        return watch.battle != nullptr ? shown(button->at) : absent("no battle is on");
    case Screen::BattleCommand:
        if (watch.battle == nullptr) return absent("no battle is on");
        return ShowsCommands(*watch.battle) ? shown(button->at) : absent("no placed unit is chosen");
    case Screen::Confirm:
        return watch.asking ? shown(button->at) : absent("no question is asked");
    case Screen::Dialogue:
        // Shown whatever the watch says, as nothing here tests for a dialogue. That is why
        // ShownButtons leaves this name out.
        return shown(button->at);
    }
    // Each screen returns in its own case, so this is reached only by a value outside the enum.
    return absent("");
}

}  // namespace

// An unknown name and a button that isn't up both come back as not shown, with different messages.
// A question lying over the screen is not considered here: a store button is still found while one
// is asked.
ButtonSpot FindButton(const std::string& name, const GameWatch& watch) {
    const std::vector<NamedButton> table = BuildTable();
    const NamedButton* button = Find(table, name);
    if (button == nullptr) return {false, {}, "no button is named " + name};
    return Spot(button, watch);
}

NamedPoints ShownButtons(const GameWatch& watch) {
    NamedPoints points;
    for (const NamedButton& button : BuildTable()) {
        if (button.screen == Screen::Dialogue) continue;
        // The question takes every click while it is up.
        if (watch.asking != (button.screen == Screen::Confirm)) continue;
        // The file screen's names are taken on the title and the town menu
        // too (above); its buttons are only on screen while it is drawn,
        // and the title's only while it is not.
        const bool fileScreen = button.screen == Screen::File || button.screen == Screen::TownFile;
        // Drawn in the latest frame or the one before still counts as up. With FramesShown() at
        // 120, a fileScreenFrame of 119 passes and 118 does not.
        const bool fileUp = watch.fileScreenFrame >= FramesShown() - 1;
        const bool title = button.screen == Screen::Title || button.screen == Screen::TitleQuit;
        // File buttons need the file screen drawn, title buttons need it not drawn, and other
        // screens ignore it. With it up over the title, file.back goes on to Spot and
        // title.new_game is dropped.
        if (fileScreen ? !fileUp : (title && fileUp)) continue;
        const ButtonSpot spot = Spot(&button, watch);
        if (spot.shown) points.emplace_back(button.name, spot.at);
    }
    return points;
}

// Lists the points that hold in any state of the game, whether or not their screen is up, so
// points of different screens may coincide.
NamedPoints FixedButtonPoints() {
    NamedPoints points;
    for (const NamedButton& button : BuildTable()) {
        // Left out are the town menu, which has no point in the table, and sortie buttons whose
        // guild point differs. A page button with the same middle in both places would count as
        // fixed.
        const bool moves = button.screen == Screen::TownMenu ||
                           (button.screen == Screen::Sortie &&
                            (button.at.x != button.inGuild.x || button.at.y != button.inGuild.y));
        if (!moves) points.emplace_back(button.name, button.at);
    }
    return points;
}

// Supplies the town menu points that FixedButtonPoints leaves out, for one city and clear count,
// using the same entries and rectangles as Spot.
NamedPoints TownMenuPoints(const City& city, int clearCount) {
    NamedPoints points;
    for (const TownMenuEntry& entry : TownMenuEntries(city, clearCount)) {
        if (!entry.visible) continue;
        for (const auto& [name, step] : kTownMenuNames) {
            // Matches by step, in the order of the menu's entries; an entry whose step has no name
            // in kTownMenuNames adds nothing.
            if (step == entry.step) points.emplace_back(name, Middle(town_buttons::MenuButton(entry.y)));
        }
    }
    return points;
}
