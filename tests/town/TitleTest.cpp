// The title screen: continuing from a save file (with damaged and missing
// slots shown as empty and not loadable), going back to the menu, and a new
// game that keeps the state the title was given.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/headless/HeadlessStart.h"
#include "core/SceneId.h"
#include "town/TitleMode.h"
#include "tests/town/TownReplayKit.h"
#include "ui/ClickLatch.h"

using namespace townreplay;

namespace {

GameState ZambeziSave() {
    GameState state = NewGameState();
    state.sceneId = SCENE_TOWN;
    state.townStep = 1;
    state.cityIndex = 4;
    state.rank = 4;
    state.money = 8888;
    state.unitStock[20] = 3;
    for (int c = 0; c <= 4; ++c) state.permit[c] = 1;
    for (int c = 0; c <= 4; ++c) state.visited[c] = 1;
    return state;
}

// The info panel's inner area, split at the second text line: "データがありません"
// is one line at the top, a readable file shows rank and city on four lines.
bool PanelHasFirstLine(const Picture& shot) { return shot.Lit(52, 362, 208, 374) > 20; }
bool PanelHasCityLines(const Picture& shot) { return shot.Lit(52, 376, 208, 438) > 20; }

}  // namespace

TEST(Title, DamagedAndMissingSlotsShowNoDataAndCannotBeLoaded) {
    const fs::path folder = Scratch();
    GameState damaged = ZambeziSave();
    damaged.cityIndex = 11;  // no such city
    PutSave(folder, 1, damaged);
    PutSave(folder, 2, ZambeziSave());
    WriteFile(folder / "sav" / "03.sav", EncodeSaveFile(ZambeziSave()).substr(0, 200));
    const std::string damagedBytes = ReadFile(folder / "sav" / "01.sav");
    const std::string shortBytes = ReadFile(folder / "sav" / "03.sav");

    const std::string script = "frames 2\n" + Continue() + PointAtSlot(1) + TakeShot("damaged.png") +
                               PointAtSlot(2) + TakeShot("good.png") + PointAtSlot(3) +
                               TakeShot("short.png") + PointAtSlot(4) + TakeShot("missing.png") +
                               Slot(1) + Slot(3) + Slot(4) + "frames 3\n" + TakeShot("still.png") +
                               Slot(2) + "frames 2\n" + TownButton("game_data") + Slot(5) + "quit\n";
    ASSERT_EQ(RunReplay(folder, script), 0);

    for (const char* name : {"damaged.png", "short.png", "missing.png"}) {
        const Picture shot = ReadShot(folder / name);
        EXPECT_EQ(shot.At(50, 360), 0xFFFFFFu) << name;  // the panel frame
        EXPECT_TRUE(PanelHasFirstLine(shot)) << name;
        EXPECT_FALSE(PanelHasCityLines(shot)) << name;
    }
    // The three unreadable slots show the very same picture.
    const Picture missing = ReadShot(folder / "missing.png");
    const Picture damagedShot = ReadShot(folder / "damaged.png");
    for (int y = 361; y < 439; ++y) {
        for (int x = 51; x < 209; ++x) ASSERT_EQ(damagedShot.At(x, y), missing.At(x, y));
    }
    const Picture good = ReadShot(folder / "good.png");
    EXPECT_TRUE(PanelHasFirstLine(good));
    EXPECT_TRUE(PanelHasCityLines(good));

    // Clicking the unreadable slots left the player on the file screen.
    const Picture still = ReadShot(folder / "still.png");
    EXPECT_EQ(still.At(220, 360), 0xFFFFFFu);
    EXPECT_EQ(still.At(520, 440), 0xFFFFFFu);

    // Slot 2 loaded into the town of Zambezi, which saved it again unchanged;
    // the damaged files were not touched.
    EXPECT_TRUE(SameRecord(SavedState(folder, 5), ZambeziSave()));
    EXPECT_EQ(ReadFile(folder / "sav" / "01.sav"), damagedBytes);
    EXPECT_EQ(ReadFile(folder / "sav" / "03.sav"), shortBytes);
}

TEST(Title, OddButHarmlessValuesLoadAndPlayOn) {
    const fs::path folder = Scratch();
    GameState odd = ZambeziSave();
    odd.money = 12345678;
    odd.unitStock[0] = 150;
    odd.unitStock[1] = -3;
    odd.permit[5] = 2;
    odd.baseResources = INT32_MAX;
    odd.clearCount = INT32_MAX;
    PutSave(folder, 1, odd);
    const std::string script = "frames 2\n" + Continue() + Slot(1) + "frames 2\n" + TownButton("game_data") +
                               Slot(5) + "quit\n";
    ASSERT_EQ(RunReplay(folder, script), 0);
    EXPECT_TRUE(SameRecord(SavedState(folder, 5), odd));
}

TEST(Title, BackFromTheFileScreenThenANewGameStartsAtTheWorldMap) {
    const fs::path folder = Scratch();
    const std::string script = "frames 2\n" + Continue() + FileBack() + NewGame() +
                               TravelTo("ural") + DismissWelcome() + TownButton("game_data") + Slot(8) +
                               "quit\n";
    ASSERT_EQ(RunReplay(folder, script), 0);
    const GameState saved = SavedState(folder, 8);
    EXPECT_EQ(saved.cityIndex, 0);
    EXPECT_EQ(saved.visited[0], 1);
}

// In-process: the title's own state survives a new game.
class TitleInProcess : public ::testing::Test {
protected:
    void TearDown() override { StopHeadlessPlatform(); }
    GameState Run(const GameState& state, const std::string& script) {
        FindButtonsInTheGame(StartHeadlessPlatform(script));
        clickLatch = kLatchUp;
        return RunMode<TitleMode>(state);
    }
};

TEST_F(TitleInProcess, ANewGameAfterTheEndingKeepsTheFinishedGame) {
    GameState finished = ZambeziSave();
    finished.sceneId = SCENE_TITLE;
    finished.rank = 10;
    finished.money = 9999999;
    finished.clearCount = 1;
    finished.unitStock[59] = 99;
    const GameState result = Run(finished, "frames 2\n" + NewGame());
    GameState expected = finished;
    expected.sceneId = SCENE_WORLD_MAP;
    EXPECT_TRUE(SameRecord(result, expected));
}

TEST_F(TitleInProcess, ClosingTheWindowOnTheFileScreenLeavesTheStateAlone) {
    const GameState start = NewGameState();
    const GameState result = Run(start, "frames 2\n" + Continue() + PointAtSlot(1) + "quit\n");
    EXPECT_TRUE(SameRecord(result, start));
}
