// The campaign loop through karsolde-replay, clicked as the player would:
// exams in the guild, missions in the request office, customs, and the
// ending with the title after it. Battles run at top speed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TownReplayKit.h"
#include "battle/PanelLayout.h"
#include "core/SceneId.h"
#include "platform/Platform.h"
#include "screens/ScreenButtons.h"

using namespace townreplay;

namespace {

// --- the facilities ------------------------------------------------------
// Guild: row r of an exam list of n rows (the current exam is the last).
std::string ExamRow(int r) { return PressAndWait("guild.row" + std::to_string(r + 1)); }
// Sortie selection: rows of the owned list, its next page, start.
std::string OwnedRow(int r) { return PressAndWait("sortie.owned" + std::to_string(r + 1)); }
std::string NextPage() { return PressAndWait("sortie.next_page"); }
std::string SortieStart() { return PressAndWait("sortie.start"); }
// Request office: row r of the mission list's page.
std::string MissionRow(int r) { return PressAndWait("office.row" + std::to_string(r + 1)); }
// Result boxes (battle, reward, exam) wait for a click anywhere.
std::string DismissBox() { return ClickAndWait(kScreenWidth / 2, kScreenHeight / 2); }

// --- the battle ----------------------------------------------------------
std::string TopSpeed() { return PressAndWait("battle.speed8x"); }
std::string NextWave() { return PressAndWait("battle.next_wave"); }
// Sortie slot i of the panel, then a placing click on cell (col, row).
std::string ProductionSlot(int i) { return PressAndWait("battle.slot" + std::to_string(i + 1)); }
std::string Cell(int col, int row) { return ClickAndWait(CellMiddle(col, row)); }
// Enough frames for any of these battles to end at top speed; the result
// box waits for a click however long it stays.
std::string FightToTheEnd() { return "frames 6000\n"; }

// Places unit after unit: for each (slot, col, row) the slot is chosen and
// the cell clicked, then the right button leaves placing mode. A placement
// the resources do not cover yet does nothing, so the list can be tried again
// later; a cell already taken stays as it is.
struct Placement {
    int slot, col, row;
};
std::string Place(const std::vector<Placement>& placements) {
    std::string script;
    for (const Placement& p : placements) script += ProductionSlot(p.slot) + Cell(p.col, p.row);
    return script + "rclick 560 300\nframes 2\n";
}

// The final exam needs quicker hands: a battle click of two frames (the
// press is seen on the first, the release on the second).
std::string QuickClick(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) +
           "\npress\nframes 1\nrelease\nframes 1\n";
}
std::string QuickClick(ScreenPoint p) { return QuickClick(p.x, p.y); }
std::string QuickSlot(int i) { return QuickClick(Middle(SlotRect(i))); }
std::string QuickCell(int col, int row) { return QuickClick(CellMiddle(col, row)); }
std::string CancelMode() { return "rclick 560 300\nframes 2\n"; }

// The final exam (rank 9 to 10) with long-range Ⅲ-改 units (type 47 in
// sortie slot 0) and link units (type 59 in slot 1) around the last stretch
// before the facility: sixteen from the 420 resources of rank 9, fifteen
// more as the kills pay for them, then upgrades one unit after another.
std::string FinalExamBattle() {
    const std::vector<std::pair<int, int>> cells = {
        {10, 5}, {10, 9}, {11, 5}, {11, 9}, {9, 5},  {9, 9},  {12, 5}, {12, 9}, {8, 5},  {8, 9},  {13, 5},
        {13, 9}, {14, 6}, {14, 8}, {14, 7}, {6, 6},  {6, 8},  {6, 5},  {6, 9},  {9, 4},  {9, 10}, {10, 4},
        {10, 10}, {11, 4}, {11, 10}, {8, 4}, {8, 10}, {12, 4}, {12, 10}, {5, 6}, {5, 8}};
    const int kFirst = 16;
    std::string script;
    for (int i = 0; i < kFirst; ++i) script += QuickSlot(i % 2) + QuickCell(cells[i].first, cells[i].second);
    script += CancelMode() + TopSpeed() + NextWave();
    for (int cycle = 0; cycle < 14; ++cycle) {
        script += "frames 20\n";
        for (int slot : {0, 1}) {
            script += QuickSlot(slot);
            for (size_t i = kFirst; i < cells.size(); ++i) {
                if (static_cast<int>(i % 2) == slot) script += QuickCell(cells[i].first, cells[i].second);
            }
        }
        script += CancelMode();
    }
    for (int k = 0; k < 62; ++k) {
        const auto& cell = cells[k % cells.size()];
        script += "frames 20\n" + QuickCell(cell.first, cell.second) + QuickClick(Middle(kUpgradeButton)) + CancelMode();
    }
    return script;
}

// A state saved in the town of `city`, the only city the player has visited
// of those its permits open.
GameState SavedInTownAlone(int city, int rank, int money) {
    GameState state = SavedInTown(city, rank, money);
    for (int c = 0; c < city; ++c) state.visited[c] = 0;
    return state;
}

// From the title: "つづきから" and slot 1 into the saved town.
std::string LoadSlot1() { return "frames 2\n" + Continue() + Slot(1); }

}  // namespace

TEST(SlowCampaign, ANewDefenderPassesTheFirstExamAndCustomsThenGrantsTheFirstPermit) {
    const fs::path folder = Scratch();
    std::string script = "frames 2\n" + NewGame() + TravelTo("ural") + DismissWelcome();
    // Customs refuses at rank 0 (two lines); the game is saved in slot 1.
    script += TownButton("customs") + TakeShot("refusal.png") + DismissBox() + DismissBox() +
              TownButton("game_data") + Slot(1);
    // The guild greets (two lines) and opens the first exam's sortie screen.
    script += TownButton("guild") + DismissBox() + DismissBox() + OwnedRow(0) + OwnedRow(1) +
              SortieStart();
    // Six units from the 60 resources, then the waves at top speed; the other
    // four as the kills pay for them.
    script += Place({{0, 6, 3}, {1, 4, 2}, {1, 4, 4}, {0, 6, 2}, {1, 8, 2}, {0, 2, 2}}) +
              TopSpeed() + NextWave();
    for (int i = 0; i < 5; ++i) {
        script += "frames 30\n" + Place({{1, 12, 5}, {0, 2, 3}, {0, 6, 4}, {1, 2, 4}});
    }
    script += FightToTheEnd() + TakeShot("won.png") + DismissBox() + TakeShot("passed.png") + DismissBox();
    // Customs grants the way to マーレー at rank 1; saved in slot 2.
    script += TownButton("customs") + DismissBox() + DismissBox() + TownButton("game_data") + Slot(2) +
              "quit\n";
    WatchAtShots seen;
    ASSERT_EQ(RunReplay(folder, script, &seen), 0) << ReadFile(folder / "stderr.txt");

    const GameState before = SavedState(folder, 1);
    EXPECT_EQ(before.rank, 0);
    EXPECT_EQ(before.permit[1], 0);

    const GameState after = SavedState(folder, 2);
    EXPECT_EQ(after.rank, 1) << "the exam was passed";
    EXPECT_EQ(after.guildStep, 4);
    EXPECT_EQ(after.officeStep, 2) << "the battle was won";
    EXPECT_EQ(after.money, 500) << "the first exam is free";
    EXPECT_EQ(after.permit[1], 1);
    EXPECT_EQ(after.sortie[0], 0);
    EXPECT_EQ(after.sortie[1], 1);
    EXPECT_EQ(after.sortie[2], -1);
    EXPECT_EQ(after.unitStock[0], 5) << "no unit is lost in a battle";
    EXPECT_EQ(after.unitStock[1], 5);

    // What the screens were at the shots, as the game's watch shows them.
    EXPECT_TRUE(seen["won.png"].battleWon) << "あなたの勝ちです";
    EXPECT_EQ(seen["passed.png"].sceneId, SCENE_GUILD);
    EXPECT_EQ(seen["passed.png"].state.guildStep, kBattleWon) << "合格しました";
    EXPECT_EQ(seen["refusal.png"].sceneId, SCENE_CUSTOMS) << "the dialogue";
}

TEST(SlowCampaign, AMissionIsTakenWonAndPaid) {
    const fs::path folder = Scratch();
    GameState murray = SavedInTownAlone(1, 1, 1234);
    for (int t : {1, 2, 4, 10, 11, 12}) murray.unitStock[t] = 5;
    PutSave(folder, 1, murray);
    // The owned list reads 0, 1, 2, 4, 10 | 11, 12; the sortie becomes
    // 1, 2, 4, 10, 11, 12 in slots 0 to 5.
    std::string script = LoadSlot1() + TownButton("office") + MoveAndWait(RowMiddle(facility_buttons::kMissionList, 0)) + TakeShot("missions.png") +
                         MissionRow(0) + OwnedRow(1) + OwnedRow(2) + OwnedRow(3) + OwnedRow(4) +
                         NextPage() + OwnedRow(0) + OwnedRow(1) + SortieStart();
    // Mission 0, 山賊討伐依頼: ten units from the 100 resources of rank 1, the
    // rest as the kills pay for them.
    script += Place({{5, 6, 14}, {0, 9, 9}, {4, 11, 8}, {5, 14, 8}, {5, 12, 12}, {3, 2, 7},
                     {5, 3, 12}, {5, 4, 7}, {1, 5, 7}, {3, 10, 14}}) +
              TopSpeed() + NextWave();
    for (int i = 0; i < 4; ++i) {
        script += "frames 30\n" + Place({{3, 12, 10}, {0, 6, 1}, {1, 2, 3}, {3, 0, 13},
                                         {2, 13, 8}, {3, 8, 12}});
    }
    script += FightToTheEnd() + DismissBox() + TakeShot("reward.png") + DismissBox() + TownButton("game_data") +
              Slot(2) + "quit\n";
    WatchAtShots seen;
    ASSERT_EQ(RunReplay(folder, script, &seen), 0) << ReadFile(folder / "stderr.txt");

    const GameState after = SavedState(folder, 2);
    EXPECT_EQ(after.officeStep, 4);
    EXPECT_EQ(after.guildStep, 2) << "the battle was won";
    EXPECT_EQ(after.money, 1234 + 100) << "the reward of 山賊討伐依頼";
    EXPECT_EQ(after.rank, 1);
    const std::vector<int> sortie(after.sortie, after.sortie + kSortieSlots);
    EXPECT_EQ(sortie, (std::vector<int>{1, 2, 4, 10, 11, 12, -1, -1}));

    // Four missions of rank 1, the first lit under the mouse, with its preview.
    const Picture missions = ReadShot(folder / "missions.png");
    EXPECT_EQ(missions.At(35, 35), 0x0000FFu);
    for (int row = 0; row < 4; ++row) EXPECT_GT(missions.Lit(31, 31 + 26 * row, 291, 56 + 26 * row), 30);
    EXPECT_EQ(seen["reward.png"].sceneId, SCENE_REQUEST_OFFICE);
    EXPECT_EQ(seen["reward.png"].state.officeStep, kBattleWon) << "依頼金100Gを得ました";
}

TEST(SlowCampaign, TheFinalExamLeadsToTheEndingAndTheCampaignGoesOn) {
    const fs::path folder = Scratch();
    GameState hero = SavedInTownAlone(9, 9, 5000);
    for (int& n : hero.unitStock) n = 99;
    for (int c = 0; c < 9; ++c) hero.visited[c] = 1;
    PutSave(folder, 1, hero);
    // リオグランデ's customs opens only after the ending. At rank 9 the
    // exam list holds the final exam alone. Types 47 and 59 are on pages 10
    // and 12 of the owned list.
    std::string script = LoadSlot1() + TakeShot("before.png") + TownButton("guild") + ExamRow(0);
    for (int page = 0; page < 9; ++page) script += NextPage();
    script += OwnedRow(2) + NextPage() + NextPage() + OwnedRow(4) + SortieStart();
    script += FinalExamBattle() + FightToTheEnd() + TakeShot("won.png") + DismissBox() + DismissBox();
    // The ending runs on its own (under 4000 frames), then the title.
    script += "frames 4000\n" + TakeShot("title.png");
    // A new game keeps everything: back to リオグランデ, whose customs now
    // grants the way to ユーコン to an owner of every unit type.
    script += NewGame() + TravelTo("rio_grande") + TakeShot("after.png") + TownButton("customs") +
              DismissBox() + DismissBox() + TownButton("game_data") + Slot(2);
    // ユーコン (saved there first) offers mission 36 in its office, and the
    // battle starts.
    script += TownButton("leave") + TravelTo("yukon") + DismissWelcome() + TownButton("game_data") +
              Slot(3) + TownButton("office") + TakeShot("missions36.png") + MissionRow(0) + OwnedRow(0) + SortieStart() +
              "frames 30\n" + TakeShot("battle36.png") + "quit\n";
    WatchAtShots seen;
    ASSERT_EQ(RunReplay(folder, script, &seen), 0) << ReadFile(folder / "stderr.txt");

    const GameState after = SavedState(folder, 2);
    EXPECT_EQ(after.clearCount, 1);
    EXPECT_EQ(after.rank, 10);
    EXPECT_EQ(after.money, 500) << "the fee of 4500 G";
    EXPECT_EQ(after.cityIndex, 9);
    EXPECT_EQ(after.permit[10], 1) << "リオグランデ's customs granted ユーコン";
    EXPECT_EQ(after.unitStock[47], 99);

    const GameState yukon = SavedState(folder, 3);
    EXPECT_EQ(yukon.cityIndex, 10);
    EXPECT_EQ(yukon.visited[10], 1);
    EXPECT_EQ(yukon.clearCount, 1);

    // Six menu buttons before the ending, seven after it.
    const Picture before = ReadShot(folder / "before.png");
    const Picture rio = ReadShot(folder / "after.png");
    for (int k = 0; k < 6; ++k) EXPECT_EQ(before.At(5, 5 + 30 * k), 0xFFFFFFu) << k;
    EXPECT_NE(before.At(5, 5 + 30 * 6 + 2), 0xFFFFFFu);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(rio.At(5, 5 + 30 * k), 0xFFFFFFu) << k;
    // The title again: its two buttons and the game title.
    const Picture title = ReadShot(folder / "title.png");
    EXPECT_EQ(title.At(250, 370), 0xFFFFFFu);
    EXPECT_EQ(title.At(250, 400), 0xFFFFFFu);
    EXPECT_EQ(seen["title.png"].sceneId, SCENE_TITLE);
    EXPECT_TRUE(seen["won.png"].battleWon) << "あなたの勝ちです";
    // One mission in ユーコン's list; its battle shows the panel with the
    // next-wave button and the first of its 15 waves in the strip.
    const Picture missions = ReadShot(folder / "missions36.png");
    EXPECT_GT(missions.Lit(31, 31, 291, 56), 30);
    EXPECT_LT(missions.Lit(31, 57, 291, 82), missions.Lit(31, 31, 291, 56)) << "only greyed rows below";
    const Picture battle = ReadShot(folder / "battle36.png");
    EXPECT_EQ(battle.At(480, 40), 0xFFFFFFu) << "次ウェーブへ";
    EXPECT_EQ(battle.At(480, 0), 0xFF0000u) << "the wave strip's frame";
}

TEST(SlowCampaign, AFailedExamKeepsTheRankAndTheFeePaid) {
    const fs::path folder = Scratch();
    PutSave(folder, 1, SavedInTownAlone(0, 1, 600));
    // The exam list at rank 1 holds the nine exams from the top one down to rank 1's.
    const std::string script = LoadSlot1() + TownButton("guild") + MoveAndWait(RowMiddle(facility_buttons::kExamList, 8)) +
                               TakeShot("exams.png") + ExamRow(8) +
                               OwnedRow(0) + SortieStart() + TopSpeed() + NextWave() +
                               FightToTheEnd() + DismissBox() + TakeShot("failed.png") +
                               DismissBox() + TownButton("game_data") + Slot(2) + "quit\n";
    WatchAtShots seen;
    ASSERT_EQ(RunReplay(folder, script, &seen), 0) << ReadFile(folder / "stderr.txt");

    const GameState saved = SavedState(folder, 2);
    EXPECT_EQ(saved.rank, 1);
    EXPECT_EQ(saved.money, 100) << "the fee of 500 G stays paid";
    EXPECT_EQ(saved.officeStep, 3) << "the battle was lost";
    EXPECT_EQ(saved.sortie[0], 0);
    EXPECT_EQ(saved.sortie[1], -1);
    EXPECT_EQ(saved.sceneId, SCENE_TOWN);

    // Only the current exam's row lit up under the mouse.
    const Picture exams = ReadShot(folder / "exams.png");
    EXPECT_EQ(exams.At(105, 103 + 26 * 8), 0x0000FFu);
    EXPECT_EQ(seen["failed.png"].sceneId, SCENE_GUILD);
    EXPECT_EQ(seen["failed.png"].state.guildStep, kBattleLost) << "the box with 不合格です。";
}
