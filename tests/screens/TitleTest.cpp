// The title screen: continuing from a save file (with damaged and missing
// slots shown as empty and not loadable), going back to the menu, and a new
// game that keeps the state the title was given.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/headless/HeadlessStart.h"
#include "core/GamePaths.h"
#include "core/SceneId.h"
#include "core/Translate.h"
#include "screens/TitleMode.h"
#include "tests/screens/TownReplayKit.h"
#include "ui/ClickLatch.h"

using namespace townreplay;

namespace {

// Zambezi's game, with three units of type 20 in stock.
GameState ZambeziStock() {
    GameState state = ZambeziSave();
    state.unitStock[20] = 3;
    return state;
}

// The info panel's inner area, split at the second text line: "データがありません"
// is one line at the top, a readable file shows rank and city on four lines.
bool PanelHasFirstLine(const Picture& shot) { return shot.Lit(52, 362, 208, 374) > 20; }
bool PanelHasCityLines(const Picture& shot) { return shot.Lit(52, 376, 208, 438) > 20; }

}  // namespace

TEST(Title, DamagedAndMissingSlotsShowNoDataAndCannotBeLoaded) {
    const fs::path folder = Scratch();
    GameState damaged = ZambeziStock();
    damaged.cityIndex = 11;  // no such city
    PutSave(folder, 1, damaged);
    PutSave(folder, 2, ZambeziStock());
    WriteFile(folder / "sav" / "03.sav", EncodeSaveFile(ZambeziStock()).substr(0, 200));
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
    EXPECT_TRUE(SameRecord(SavedState(folder, 5), ZambeziStock()));
    EXPECT_EQ(ReadFile(folder / "sav" / "01.sav"), damagedBytes);
    EXPECT_EQ(ReadFile(folder / "sav" / "03.sav"), shortBytes);
}

TEST(Title, OddButHarmlessValuesLoadAndPlayOn) {
    const fs::path folder = Scratch();
    GameState odd = ZambeziStock();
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

// A 24-bit BMP of one colour, `w` x `h` pixels.
std::string SolidBmp(int w, int h, uint32_t rgb) {
    const uint32_t row = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
    std::string bmp;
    auto put = [&bmp](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) bmp += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    bmp += "BM";
    put(54 + row * static_cast<uint32_t>(h), 4);
    put(0, 4);
    put(54, 4);
    for (uint32_t v : {40u, static_cast<uint32_t>(w), static_cast<uint32_t>(h)}) put(v, 4);
    put(1, 2);
    put(24, 2);
    for (uint32_t v : {0u, row * static_cast<uint32_t>(h), 2835u, 2835u, 0u, 0u}) put(v, 4);
    for (int y = 0; y < h; ++y) {
        std::string line;
        for (int x = 0; x < w; ++x) line += {char(rgb & 0xFF), char((rgb >> 8) & 0xFF), char(rgb >> 16)};
        line.resize(row, '\0');
        bmp += line;
    }
    return bmp;
}

// Asked for English with a damaged English catalogue, the game plays in
// Japanese, and its title says why, below the buttons, in English and in
// Japanese, until the player first leaves the menu; the rest of the title,
// and the title after that, are the Japanese title as ever.
TEST(Title, ALanguageThatCouldNotBeLoadedIsToldOnceOnTheTitle) {
    const fs::path folder = Scratch();
    fs::create_directories(folder / "data" / "bmp");
    WriteFile(folder / "data" / "bmp" / "title.bmp", SolidBmp(8, 6, 0x203040));
    const std::string script = "frames 2\n" + TakeShot("title.png") + Continue() + FileBack() +
                               "frames 2\n" + TakeShot("again.png") + "quit\n";
    UseLanguage(Language::Japanese);
    ASSERT_EQ(RunReplay(folder, script), 0);
    const Picture plain = ReadShot(folder / "title.png"), plainAgain = ReadShot(folder / "again.png");

    const fs::path catalogue = CatalogueInFolder((folder / "data").string(), Language::English);
    fs::create_directories(fs::path(catalogue).parent_path());
    WriteFile(catalogue, std::string("\xde\x12\x04\x95\x00\x00", 6));
    UseGameFolders({folder / "data", {}, {}});
    testing::internal::CaptureStderr();
    const Language language = UseLanguage(Language::English);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(language, Language::Japanese);
    EXPECT_EQ(RunReplay(folder, script), 0);
    ForgetGameFolders();
    UseLanguage(Language::Japanese);

    const Picture told = ReadShot(folder / "title.png");
    for (int y = 0; y < 438; ++y) {
        for (int x = 0; x < 640; ++x) ASSERT_EQ(told.At(x, y), plain.At(x, y)) << x << ", " << y;
    }
    EXPECT_EQ(plain.Lit(0, 438, 640, 480), 0);
    EXPECT_GT(told.Lit(0, 443, 640, 455), 100) << "no English line";
    EXPECT_GT(told.Lit(0, 457, 640, 469), 100) << "no Japanese line";
    EXPECT_TRUE(ReadShot(folder / "again.png").pixels == plainAgain.pixels) << "told twice";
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
    GameState finished = ZambeziStock();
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
