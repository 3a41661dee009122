// The request office: which missions it offers, the list texts, the reward
// limit, and its screens in the window (back from the sortie screen, a lost
// mission and the message that waits for a fresh press).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CampaignKit.h"
#include "content/CityTable.h"
#include "shell/ModeRegistry.h"
#include "core/SceneId.h"
#include "screens/RequestOfficeMode.h"

using namespace campaign;

namespace {

std::vector<std::string> Names(const std::vector<Stage>& stages) {
    std::vector<std::string> names;
    for (const Stage& stage : stages) names.push_back(stage.name);
    return names;
}

// Row r of the mission list, the list's back button.
std::string MissionRow(int r) { return Press("office.row" + std::to_string(r + 1)); }
std::string ListBack() { return Press("office.back"); }

}  // namespace

TEST(OfficeRules, MissionsUpToThePlayersRankInTheCitysOrder) {
    const CityTable cities = BuildCityTable();
    // パラナ offers missions 0, 3 (rank 1) and 4, 5, 6, 7 (rank 2).
    EXPECT_EQ(Names(OfferedMissions(cities[2], 1)),
              (std::vector<std::string>{"山賊討伐依頼", "定期パトロール"}));
    EXPECT_EQ(OfferedMissions(cities[2], 2).size(), 6u);
    EXPECT_TRUE(OfferedMissions(cities[2], 0).empty());
    EXPECT_TRUE(OfferedMissions(cities[0], 10).empty()) << "ウラル has no office";
    EXPECT_EQ(Names(OfferedMissions(cities[10], 10)).size(), 1u);
}

TEST(OfficeRules, ListTextAndRewardLimit) {
    const CityTable cities = BuildCityTable();
    EXPECT_EQ(MissionListText(cities[1].missions[0]), "山賊討伐依頼 ： 100G");
    struct Case {
        int money, reward, expected;
    };
    for (const Case& c : std::vector<Case>{{500, 100, 600},
                                           {9999899, 100, 9999999},
                                           {9999900, 100, 9999999},
                                           {9999999, 800, 9999999},
                                           {0, 0, 0}}) {
        EXPECT_EQ(AddMoney(c.money, c.reward), c.expected) << c.money << " + " << c.reward;
    }
}

class OfficeScreen : public ScreenTest {
protected:
    GameState state = StateIn(SCENE_REQUEST_OFFICE);
    std::vector<std::string> music;  // what played at each frame

    void SetUp() override {
        state.cityIndex = 1;
        state.rank = 1;
        state.permit[1] = 1;
        onFrame = [this](HeadlessBackend& b) { music.push_back(b.MusicPlaying()); };
    }
    // A frame first: the screen is up when the script presses its buttons.
    GameState Run(const std::string& script) {
        Start("frames 1\n" + script);
        const GameState left = RunMode<RequestOfficeMode>(state);
        ExpectEveryPressTaken();
        return left;
    }
};

TEST_F(OfficeScreen, BackFromTheSortieScreenKeepsTheMusicAndBackFromTheListLeaves) {
    const GameState left = Run(MissionRow(1) + OwnedRow(0) + SortieBack() + "frames 3\n" + ListBack());
    EXPECT_EQ(left.sceneId, SCENE_TOWN);
    EXPECT_EQ(left.officeStep, 4);
    EXPECT_EQ(left.money, state.money);
    EXPECT_EQ(left.sortie[0], -1);
    ASSERT_FALSE(music.empty());
    for (const std::string& m : music) EXPECT_EQ(m, "data/mid/office1.mid");
    EXPECT_EQ(backend->MusicPlaying(), "") << "stopped on leaving";
}

TEST_F(OfficeScreen, ALostMissionPaysNothingAndItsMessageWaitsForAFreshPress) {
    // No unit placed: the waves at top speed destroy the facilities. The
    // press that closes the battle's box is held: the office's message stays.
    const std::string fight = MissionRow(0) + OwnedRow(0) + SortieStart() + Press("battle.speed8x") +
                              Press("battle.next_wave") + "frames 3000\n";
    const GameState held = Run(fight + "move 320 240\npress\nframes 30\n");
    const Frame message = backend->LastFrame();
    EXPECT_EQ(held.money, state.money);
    EXPECT_EQ(held.officeStep, 4);
    EXPECT_EQ(held.guildStep, 3) << "the battle was lost";
    EXPECT_EQ(music.back(), "data/mid/lose.mid");

    // The box as the message draws it over the (black) office background.
    SetDrawTarget(BACK);
    ClearDrawTarget();
    DrawRectangle(180, 220, 390, 260, 0xFFFFFF, 1);
    DrawRectangle(181, 221, 389, 259, 0x000000, 1);
    DrawTextDefaultFont(181, 221, "依頼金は得られません", 0xFFFFFF);
    EXPECT_EQ(message, BackPixels());
    StopHeadlessPlatform();
    backend = nullptr;

    music.clear();
    const GameState released = Run(fight + "move 320 240\npress\nframes 30\nrelease\nframes 1\npress\nframes 1\n");
    EXPECT_EQ(released.sceneId, SCENE_TOWN) << "the fresh press dismissed it";
}
