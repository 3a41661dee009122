// The town menu: which facility buttons each city shows and where, what a
// click on each one leads to, and the save/load sub-screen inside the town.
#include <gtest/gtest.h>

#include "platform/headless/HeadlessStart.h"
#include "core/SceneId.h"
#include "screens/ButtonNames.h"
#include "screens/TownMode.h"
#include "TownReplayKit.h"
#include "ui/ClickLatch.h"

using namespace townreplay;

namespace {

// (label index in update order, y) of every shown button; index 0 store,
// 1 office, 2 guild, 3 customs, 4 game data, 5 status, 6 leave.
std::vector<std::pair<int, int>> Shown(const City& city, int clearCount) {
    std::vector<std::pair<int, int>> shown;
    const std::vector<TownMenuEntry> entries = TownMenuEntries(city, clearCount);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].visible) shown.emplace_back(static_cast<int>(i), entries[i].y);
    }
    return shown;
}

using Layout = std::vector<std::pair<int, int>>;

// Where the menu of the city shows the button: a click there, unlike a
// press, is made whatever the screen.
ScreenPoint MenuPoint(int city, int clearCount, const std::string& button) {
    const CityTable cities = BuildCityTable();
    for (const auto& [name, at] : TownMenuPoints(cities[static_cast<size_t>(city)], clearCount)) {
        if (name == button) return at;
    }
    ADD_FAILURE() << button << " is not in the menu of city " << city;
    return {};
}

}  // namespace

TEST(TownMenuLayout, MissingFacilitiesLetTheButtonsBelowMoveUp) {
    const CityTable cities = BuildCityTable();
    // Ural: guild and customs only.
    EXPECT_EQ(Shown(cities[0], 0), (Layout{{2, 5}, {3, 35}, {4, 65}, {5, 95}, {6, 125}}));
    // Murray: everything.
    EXPECT_EQ(Shown(cities[1], 0),
              (Layout{{0, 5}, {1, 35}, {2, 65}, {3, 95}, {4, 125}, {5, 155}, {6, 185}}));
    // Yukon: the request office only.
    EXPECT_EQ(Shown(cities[10], 0), (Layout{{1, 5}, {4, 35}, {5, 65}, {6, 95}}));
    // Rio Grande: customs only after the ending.
    EXPECT_EQ(Shown(cities[9], 0),
              (Layout{{0, 5}, {1, 35}, {2, 65}, {4, 95}, {5, 125}, {6, 155}}));
    EXPECT_EQ(Shown(cities[9], 1),
              (Layout{{0, 5}, {1, 35}, {2, 65}, {3, 95}, {4, 125}, {5, 155}, {6, 185}}));
    // A town without any facility.
    City bare;
    bare.hasGuild = false;
    EXPECT_EQ(Shown(bare, 3), (Layout{{4, 5}, {5, 35}, {6, 65}}));
}

TEST(TownMenuLayout, LabelsAndSteps) {
    const std::vector<TownMenuEntry> entries = TownMenuEntries(City{}, 0);
    const std::vector<std::pair<std::string, int>> expected = {
        {"店へ行く", kTownStore},        {"依頼紹介所へ行く", kTownOffice},
        {"ギルドへ行く", kTownGuild},    {"通行管理所へ行く", kTownCustoms},
        {"ゲームデータ", kTownGameData}, {"ステータス", kTownStatus},
        {"町を出る", kTownLeave},
    };
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].label, expected[i].first);
        EXPECT_EQ(entries[i].step, expected[i].second);
    }
}

// The town in-process, in a scratch folder of its own.
class TownScreen : public ModeScreenTest<TownMode> {
protected:
    GameState Town(int city, int clearCount = 0) {
        GameState s = NewGameState();
        s.sceneId = SCENE_TOWN;
        s.cityIndex = city;
        s.clearCount = clearCount;
        s.visited[city] = 1;
        s.townStep = 99;  // whatever the state carried in
        return s;
    }
};

TEST_F(TownScreen, EachFacilityButtonLeavesForItsScene) {
    const std::pair<std::string, int> cases[] = {
        {"store", SCENE_STORE}, {"office", SCENE_REQUEST_OFFICE}, {"guild", SCENE_GUILD},
        {"customs", SCENE_CUSTOMS}, {"leave", SCENE_WORLD_MAP},
    };
    for (const auto& [button, scene] : cases) {
        state = Town(1);
        const GameState result = Run(TownButton(button));
        EXPECT_EQ(result.sceneId, scene) << "button " << button;
        EXPECT_EQ(backend->MusicPlaying(), "") << "button " << button;  // music stopped
        EXPECT_EQ(backend->LastFrame()[0], 0u);
        StopHeadlessPlatform();
    }
    StartHeadlessPlatform("quit\n");
}

TEST_F(TownScreen, RioGrandesCustomsAppearOnlyAfterTheEnding) {
    // Before the ending customs is not on screen: pressing it ends the script
    // there.
    state = Town(9, 0);
    GameState result = Run(TownButton("game_data") + Slot(1));
    EXPECT_EQ(result.sceneId, SCENE_TOWN);
    EXPECT_TRUE(fs::exists(folder / "sav" / "01.sav"));
    StopHeadlessPlatform();

    state = Town(9, 0);
    refusedPresses = 1;
    result = Run(TownButton("customs") + TownButton("leave"));
    EXPECT_EQ(result.sceneId, SCENE_TOWN) << "the press after it was not played";
    StopHeadlessPlatform();

    state = Town(9, 1);
    refusedPresses = 0;
    result = Run(TownButton("customs"));
    EXPECT_EQ(result.sceneId, SCENE_CUSTOMS);
}

TEST_F(TownScreen, BackFromTheFileScreenReturnsToTheMenuWithoutWriting) {
    state = Town(0);
    const GameState result = Run(TownButton("game_data") + FileBack() + TownButton("leave"));
    EXPECT_EQ(result.sceneId, SCENE_WORLD_MAP);
    EXPECT_TRUE(fs::is_empty(folder / "sav"));
}

TEST_F(TownScreen, AnEmptySlotInLoadModeRestartsTheScreenInSaveMode) {
    state = Town(0);
    state.money = 2468;
    // Load mode, empty slot 6: nothing loaded; the screen opens again in save
    // mode, so the second click on slot 6 saves.
    const GameState result =
        Run(TownButton("game_data") + LoadTab() + Slot(6) + Slot(6) + TownButton("leave"));
    EXPECT_EQ(result.sceneId, SCENE_WORLD_MAP);
    const GameState saved = SavedState(folder, 6);
    EXPECT_EQ(saved.money, 2468);
    EXPECT_EQ(saved.townStep, kTownMenu);
    EXPECT_EQ(saved.sceneId, SCENE_TOWN);
}

TEST_F(TownScreen, ADamagedSlotInLoadModeLoadsNothing) {
    state = Town(0);
    prepare = [](const fs::path& f) {
        GameState bad = NewGameState();
        bad.sceneId = SCENE_TOWN;
        bad.cityIndex = 42;
        PutSave(f, 2, bad);
    };
    const GameState result =
        Run(TownButton("game_data") + LoadTab() + Slot(2) + FileBack() + TownButton("leave"));
    EXPECT_EQ(result.cityIndex, 0);
    EXPECT_EQ(result.sceneId, SCENE_WORLD_MAP);
}

// A failed save keeps the file screen open (its message says why), so a
// click where the menu's buttons stand does nothing until back is clicked.
TEST_F(TownScreen, AFailedSaveKeepsTheFileScreenOpenUntilBack) {
    state = Town(0);
    prepare = [](const fs::path& f) {
        fs::remove_all(f / "sav");
        WriteFile(f / "sav", "in the way");
    };
    GameState result =
        Run(TownButton("game_data") + Slot(1) + ClickAndWait(MenuPoint(0, 0, "town.leave")));
    EXPECT_EQ(result.sceneId, SCENE_TOWN);
    result = Run(TownButton("game_data") + Slot(1) + FileBack() + TownButton("leave"));
    EXPECT_EQ(result.sceneId, SCENE_WORLD_MAP);
    EXPECT_EQ(ReadFile(folder / "sav"), "in the way");
}
