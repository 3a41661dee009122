// A player's own mission through the whole game, as karsolde-replay plays
// it: a mission file in the missions folder shows at the end of the request
// office's list, is played and won, pays nothing and leaves the save as it
// was but for the sortie chosen and the battle's result steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TownReplayKit.h"
#include "battle/PanelLayout.h"
#include "core/SceneId.h"
#include "platform/Platform.h"
#include "screens/RequestOfficeMode.h"
#include "ui/Fonts.h"

using namespace townreplay;

namespace {

// A straight road from the left edge to a watchtower near the right one, and
// three easy enemies of the first grade.
const char* const kWatchOnThePass =
    "karsolde-stage 1\n"
    "title.ja 峠の見張り\n"
    "title.en Watch on the Pass\n"
    "rank 1\n"
    "reward 5000\n"
    "tileset 7\n"
    "map ...............\nmap ...............\nmap ...............\nmap ...............\n"
    "map ...............\nmap ...............\nmap ...............\nmap ==============.\n"
    "map ...............\nmap ...............\nmap ...............\nmap ...............\n"
    "map ...............\nmap ...............\nmap ...............\n"
    "entry 0,7\n"
    "facility 13,7 hp=30 look=0\n"
    "wave type=5 level=1 count=3\n";

std::string Row(int r) { return PressAndWait("office.row" + std::to_string(r + 1)); }
std::string OwnedRow(int r) { return PressAndWait("sortie.owned" + std::to_string(r + 1)); }
std::string DismissBox() { return ClickAndWait(kScreenWidth / 2, kScreenHeight / 2); }
std::string Place(int slot, int col, int row) {
    return PressAndWait("battle.slot" + std::to_string(slot + 1)) +
           ClickAndWait(CellMiddle(col, row));
}

}  // namespace

TEST(SlowCustomMission, IsListedLastPlayedAndWonAndChangesNothingButTheSortie) {
    const fs::path folder = Scratch();
    fs::create_directories(folder / "missions");
    WriteFile(folder / "missions" / "pass.stage", kWatchOnThePass);
    WriteFile(folder / "missions" / "broken.stage", "karsolde-stage 1\ntileset 99\n");
    // Murray (city 1) offers four missions at rank 1: the player's is row 5.
    const GameState before = SavedInTown(1, 1, 1234);
    PutSave(folder, 1, before);
    std::string script = "frames 2\n" + Continue() + Slot(1) + TownButton("office") +
                         MoveAndWait(RowMiddle(facility_buttons::kMissionList, 4)) +
                         TakeShot("list.png") + Row(4) + OwnedRow(0) + OwnedRow(1) +
                         PressAndWait("sortie.start") + TakeShot("battle.png");
    script += Place(0, 2, 6) + Place(0, 4, 8) + Place(1, 6, 6) + Place(1, 8, 8) + Place(0, 10, 6) +
              "rclick 560 300\nframes 2\n" + PressAndWait("battle.speed8x") +
              PressAndWait("battle.next_wave") + "frames 3000\n" + TakeShot("won.png") +
              DismissBox() + TakeShot("message.png") + DismissBox() + TownButton("game_data") +
              Slot(2) + "quit\n";
    WatchAtShots seen;
    ASSERT_EQ(RunReplay(folder, script, &seen), 0) << ReadFile(folder / "stderr.txt");

    // The list: the city's four and the player's, its map previewed under the mouse.
    EXPECT_EQ(seen["list.png"].sceneId, SCENE_REQUEST_OFFICE);
    const Picture list = ReadShot(folder / "list.png");
    EXPECT_GT(list.Lit(31, 31 + 26 * 4, 291, 56 + 26 * 4), 30);
    // The battle is the file's: its one facility on cell 13,7.
    ASSERT_TRUE(seen["battle.png"].inBattle);
    EXPECT_TRUE(seen["won.png"].battleWon);
    EXPECT_EQ(seen["message.png"].sceneId, SCENE_REQUEST_OFFICE);
    EXPECT_EQ(seen["message.png"].state.officeStep, kBattleWon) << "自作の依頼を達成しました";
    EXPECT_EQ(seen["message.png"].state.money, 1234) << "no reward, whatever the file says";

    // The save: as before, but for the sortie the player chose and the steps
    // every battle writes its result into.
    GameState expected = before;
    const int sortie[kSortieSlots] = {0, 1, -1, -1, -1, -1, -1, -1};
    std::copy(std::begin(sortie), std::end(sortie), expected.sortie);
    expected.officeStep = 4;  // left the office
    expected.guildStep = kBattleWon;
    const GameState after = SavedState(folder, 2);
    EXPECT_TRUE(SameRecord(after, expected))
        << "money " << after.money << " rank " << after.rank << " office " << after.officeStep
        << " guild " << after.guildStep << " town " << after.townStep << " scene " << after.sceneId;
    // The broken file was left out, and said so.
    EXPECT_NE(ReadFile(folder / "stderr.txt")
                  .find("mission file broken.stage left out: line 2: tileset: 99 is more than 15"),
              std::string::npos);
}

TEST(CustomMissionRow, ALongTitleIsCutToTheRowAndTheMarkStays) {
    StartHeadlessPlatform();
    const FontHandle font = CreateButtonFont();
    const int room = facility_buttons::kMissionList.rowWidth - 6;
    CustomMission mission;
    mission.fileName = "x.stage";
    mission.stage.titleJa = "峠の見張り";
    EXPECT_EQ(CustomListText(mission, font, room), "峠の見張り ： 自作");
    mission.stage.titleJa = "長い長い長い長い長い長い長い長い長い長い長い長い峠の見張り";
    const std::string cut = CustomListText(mission, font, room);
    EXPECT_LE(TextWidthWithFont(cut.c_str(), TextColumns(cut.c_str()), font), room);
    EXPECT_EQ(cut.substr(cut.size() - std::string("… ： 自作").size()), "… ： 自作");
    EXPECT_EQ(cut.rfind("長い長い", 0), 0u) << cut;
    StopHeadlessPlatform();
}
