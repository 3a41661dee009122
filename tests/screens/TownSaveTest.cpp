// The campaign through karsolde-replay, as the player clicks it: a new game
// saved in Ural, the welcome shown once per city, and loading from the town.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "TownReplayKit.h"
#include "tests/support/Tier.h"
#include "core/SceneId.h"
#include "screens/TownMode.h"

using namespace townreplay;

TEST(TownSave, ANewGameSavedInUralHoldsTheFreshStateInTheTown) {
    const fs::path folder = Scratch();
    const std::string script = "frames 2\n" + NewGame() + TravelTo("ural") + DismissWelcome() +
                               TownButton("game_data") + Slot(1) + TakeShot("menu.png") + "quit\n";
    ASSERT_EQ(RunReplay(folder, script), 0);

    GameState expected = NewGameState();
    expected.sceneId = SCENE_TOWN;
    expected.townStep = 1;
    expected.visited[0] = 1;
    const GameState saved = SavedState(folder, 1);
    EXPECT_TRUE(SameRecord(saved, expected));
    EXPECT_EQ(saved.money, 500);
    EXPECT_EQ(saved.cityIndex, 0);
    // Only slot 1 was written, and nothing else was left in sav/.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder / "sav")) ++files;
    EXPECT_EQ(files, 1);

    // After saving the player is back in the menu: five buttons, the first at y 5.
    const Picture menu = ReadShot(folder / "menu.png");
    for (int k = 0; k < 5; ++k) EXPECT_EQ(menu.At(5, 5 + 30 * k), 0xFFFFFFu) << k;
    EXPECT_NE(menu.At(5, 5 + 30 * 5 + 2), 0xFFFFFFu);
}

TEST(TownSave, TheWelcomeIsShownOnlyOnTheFirstVisit) {
    const fs::path folder = Scratch();
    const std::string script = "frames 2\n" + NewGame() + TravelTo("ural") + TakeShot("first.png") +
                               DismissWelcome() + TakeShot("menu.png") + TownButton("leave") +
                               TravelTo("ural") + "frames 3\n" + TakeShot("second.png") +
                               TownButton("game_data") + Slot(2) + "quit\n";
    WatchAtShots seen;
    ASSERT_EQ(RunReplay(folder, script, &seen), 0);

    // The town welcomes; the dialogue box: white frame (50, 380)-(590, 480)
    // with a black face; no menu yet.
    EXPECT_EQ(seen["first.png"].sceneId, SCENE_TOWN);
    EXPECT_EQ(seen["first.png"].state.townStep, kTownWelcome);
    const Picture first = ReadShot(folder / "first.png");
    EXPECT_EQ(first.At(50, 420), 0xFFFFFFu);
    EXPECT_EQ(first.At(589, 479), 0xFFFFFFu);
    EXPECT_EQ(first.At(300, 470), 0x000000u);
    EXPECT_NE(first.At(5, 5), 0xFFFFFFu);

    for (const char* name : {"menu.png", "second.png"}) {
        EXPECT_EQ(seen[name].state.townStep, kTownMenu) << name;
        const Picture shot = ReadShot(folder / name);
        EXPECT_EQ(shot.At(5, 5), 0xFFFFFFu) << name;       // the menu
        EXPECT_NE(shot.At(50, 420), 0xFFFFFFu) << name;    // no dialogue
    }
    // The visit is saved with the state.
    EXPECT_EQ(SavedState(folder, 2).visited[0], 1);
}

// The failure box in the middle of the file screen, under the help panel and
// as wide: a white frame around (190, 190)-(450, 250) with two lines of
// white text on black.
bool SaveFailureShown(const Picture& shot) {
    return shot.At(190, 220) == 0xFFFFFFu && shot.At(449, 220) == 0xFFFFFFu &&
           shot.At(195, 245) == 0x000000u && shot.Lit(200, 200, 445, 240) > 60;
}

// A save folder that cannot be made (a plain file named "sav"): the click
// on a slot says that the save failed and keeps the file screen open; back
// returns to the menu and nothing was written.
TEST(TownSave, ASaveThatCannotBeWrittenSaysSoAndKeepsTheScreenOpen) {
    const fs::path folder = ScratchFolder();
    WriteFile(folder / "sav", "a file, not a folder");
    const std::string script = "frames 2\n" + NewGame() + TravelTo("ural") + DismissWelcome() +
                               TownButton("game_data") + TakeShot("before.png") + Slot(1) +
                               TakeShot("failed.png") + MoveAndWait(400, 100) + TakeShot("still.png") +
                               FileBack() + TakeShot("menu.png") + "quit\n";
    ASSERT_EQ(RunReplay(folder, script), 0);

    EXPECT_FALSE(SaveFailureShown(ReadShot(folder / "before.png")));
    for (const char* name : {"failed.png", "still.png"}) {
        const Picture shot = ReadShot(folder / name);
        EXPECT_TRUE(SaveFailureShown(shot)) << name;
        EXPECT_EQ(shot.At(220, 360), 0xFFFFFFu) << name << ": the slots are still there";
    }
    const Picture menu = ReadShot(folder / "menu.png");
    EXPECT_FALSE(SaveFailureShown(menu));
    EXPECT_EQ(menu.At(5, 5), 0xFFFFFFu);
    EXPECT_EQ(ReadFile(folder / "sav"), "a file, not a folder");
}

// A full disk (a file size limit on the game's process): the old slot is
// kept byte for byte, and a second slot after the failure fails the same way.
TEST(SlowTownSave, ASaveOnAFullDiskKeepsTheOldSlot) {
    const fs::path folder = Scratch();
    GameState old = NewGameState();
    old.sceneId = SCENE_TOWN;
    old.money = 31337;
    PutSave(folder, 1, old);
    const std::string before = ReadFile(folder / "sav" / "01.sav");
    const std::string script = "frames 2\n" + NewGame() + TravelTo("ural") + DismissWelcome() +
                               TownButton("game_data") + Slot(1) + Slot(2) + "quit\n";
    std::ofstream(folder / "script.txt") << script;
    const std::string command = "cd '" + folder.string() + "' && trap '' XFSZ && ulimit -f 0 && '" +
                                (BuildFolder() / "karsolde-replay").string() + "' script.txt 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFile(folder / "sav" / "01.sav"), before);
    EXPECT_FALSE(fs::exists(folder / "sav" / "02.sav"));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder / "sav")) ++files;
    EXPECT_EQ(files, 1);
}

TEST(TownSave, LoadingInTheTownStartsTheTownOfTheSavedCity) {
    const fs::path folder = Scratch();
    GameState angara = NewGameState();
    angara.sceneId = SCENE_TOWN;
    angara.cityIndex = 3;
    angara.townStep = 1;
    angara.rank = 3;
    angara.money = 4321;
    angara.unitStock[16] = 7;
    for (int c = 0; c <= 3; ++c) angara.permit[c] = 1;
    angara.visited[3] = 1;
    PutSave(folder, 3, angara);

    const std::string script = "frames 2\n" + NewGame() + TravelTo("ural") + DismissWelcome() +
                               TownButton("game_data") + LoadTab() + Slot(3) + "frames 2\n" +
                               TakeShot("angara.png") + TownButton("game_data") + Slot(4) + "quit\n";
    ASSERT_EQ(RunReplay(folder, script), 0);

    // The whole record was replaced: Ural's visit of this game is gone.
    EXPECT_TRUE(SameRecord(SavedState(folder, 4), angara));
    // No welcome, the menu of seven buttons.
    const Picture shot = ReadShot(folder / "angara.png");
    for (int k = 0; k < 7; ++k) EXPECT_EQ(shot.At(5, 5 + 30 * k), 0xFFFFFFu) << k;
    EXPECT_NE(shot.At(50, 420), 0xFFFFFFu);
    // The slot that was loaded from is untouched.
    EXPECT_TRUE(SameRecord(SavedState(folder, 3), angara));
}

// A game loaded from the title, in Ural's menu: the press that opens a
// facility only opens it; its dialogue starts on the first line.
class LoadedFromTheTitle : public ::testing::Test {
protected:
    void SetUp() override {
        folder = Scratch();
        GameState ural = NewGameState();
        ural.sceneId = SCENE_TOWN;
        ural.visited[0] = 1;
        ural.permit[1] = 1;  // customs has nothing left to grant
        PutSave(folder, 1, ural);
    }
    // The title's "つづきから", slot 1, then `script`.
    void Play(const std::string& script) {
        ASSERT_EQ(RunReplay(folder, "frames 2\n" + Continue() + Slot(1) + script + "quit\n"), 0);
    }
    static bool DialogueShown(const Picture& shot) {
        return shot.At(50, 420) == 0xFFFFFFu && shot.At(300, 470) == 0x000000u &&
               shot.Lit(60, 390, 580, 410) > 30;
    }
    fs::path folder;
};

TEST_F(LoadedFromTheTitle, CustomsSaysThePermitWasIssuedUntilClicked) {
    Play(TownButton("customs") + "frames 2\n" + TakeShot("customs.png") + DismissWelcome() +
         TakeShot("menu.png"));
    EXPECT_TRUE(DialogueShown(ReadShot(folder / "customs.png")));
    const Picture menu = ReadShot(folder / "menu.png");
    EXPECT_FALSE(DialogueShown(menu));
    EXPECT_EQ(menu.At(5, 5), 0xFFFFFFu);
}

TEST_F(LoadedFromTheTitle, TheGuildsGreetingShowsBothLines) {
    Play(TownButton("guild") + "frames 2\n" + TakeShot("first.png") + DismissWelcome() +
         TakeShot("second.png"));
    const Picture first = ReadShot(folder / "first.png");
    const Picture second = ReadShot(folder / "second.png");
    EXPECT_TRUE(DialogueShown(first));
    EXPECT_TRUE(DialogueShown(second));
    EXPECT_NE(first.pixels, second.pixels) << "two different lines";
}
