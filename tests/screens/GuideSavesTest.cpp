// The Guide and the saves, played through the whole game as karsolde-replay
// plays it: the autosave written on entering a town and listed first on the
// load screens, the question before a save replaces a file and before a load
// replaces unsaved progress, and a slot whose file cannot be read marked as
// such. Without the Guide the same clicks act at once, as they always have.
#include <gtest/gtest.h>

#include <string>

#include "core/SceneId.h"
#include "platform/headless/HeadlessStart.h"
#include "screens/TitleMode.h"
#include "shell/ModeRegistry.h"
#include "ui/ClickLatch.h"
#include "tests/screens/TownReplayKit.h"

using namespace townreplay;

namespace {

const std::string kGuide = "guide on\n";

std::string Yes() { return ClickAndWait(Middle(confirm_buttons::kYes)); }
std::string No() { return ClickAndWait(Middle(confirm_buttons::kNo)); }
std::string AutoSave() { return ClickAndWait(Middle(file_buttons::kAutoSave)); }
// Ural's menu: the guild, customs, game data, status, leaving.
std::string UralGameData() { return TownButton("game_data"); }
// A new game in Ural's town menu.
std::string NewGameInUral() { return "frames 2\n" + NewGame() + TravelTo("ural") + DismissWelcome(); }

// A save file's record, or none when it is not a whole save file.
bool ReadRecord(const fs::path& file, GameState& state) {
    const std::string bytes = ReadFile(file);
    return DecodeSaveFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), state);
}

// The file screen's info panel, inside its frame.
constexpr PixelArea kInfoPanel{51, 361, 209, 439};

bool SamePixels(const Picture& a, const Picture& b, PixelArea area) {
    for (int y = area.y1; y < area.y2; ++y) {
        for (int x = area.x1; x < area.x2; ++x) {
            if (a.At(x, y) != b.At(x, y)) return false;
        }
    }
    return true;
}

}  // namespace

TEST(GuideSaves, EnteringATownWritesTheAutosaveWhichContinueListsFirst) {
    for (const bool guide : {true, false}) {
        SCOPED_TRACE(guide ? "guide on" : "guide off");
        const fs::path folder = Scratch();
        const std::string on = guide ? kGuide : "";
        ASSERT_EQ(RunReplay(folder, on + NewGameInUral() + "quit\n"), 0);
        if (!guide) {
            EXPECT_TRUE(fs::is_empty(folder / "sav")) << "nothing is saved by itself";
            continue;
        }
        // The autosave alone, as a save from Ural's menu would hold the game.
        int files = 0;
        for (const auto& entry : fs::directory_iterator(folder / "sav")) {
            EXPECT_EQ(entry.path().filename(), "auto.sav");
            ++files;
        }
        EXPECT_EQ(files, 1);
        GameState kept;
        ASSERT_TRUE(ReadRecord(folder / "sav" / "auto.sav", kept));
        EXPECT_EQ(kept.sceneId, SCENE_TOWN);
        EXPECT_EQ(kept.cityIndex, 0);
        EXPECT_EQ(kept.townStep, 1);
        EXPECT_EQ(kept.visited[0], 1);

        // The title's load screen shows it above the slots; it loads Ural.
        WatchAtShots seen;
        const std::string script = kGuide + "frames 2\n" + Continue() + TakeShot("listed.png") +
                                   AutoSave() + TakeShot("loaded.png") + "quit\n";
        ASSERT_EQ(RunReplay(folder, script, &seen), 0);
        const Picture listed = ReadShot(folder / "listed.png");
        constexpr ScreenRect r = file_buttons::kAutoSave;
        EXPECT_EQ(listed.At(r.x, r.y), 0xFFFFFFu) << "the autosave's button";
        EXPECT_GT(listed.Lit(r.x + 3, r.y + 3, r.x + r.w - 3, r.y + r.h - 3), 20) << "its label";
        EXPECT_EQ(seen["loaded.png"].sceneId, SCENE_TOWN);
        EXPECT_EQ(seen["loaded.png"].state.cityIndex, 0);
    }
}

// A folder where the autosave would go: it cannot be written, and the town
// says so where its menu's help stands, until a button is pointed at.
TEST(GuideSaves, AnAutosaveThatCannotBeWrittenIsSaid) {
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "blocked" : "written");
        const fs::path folder = Scratch();
        if (blocked) fs::create_directories(folder / "sav" / "auto.sav" / "in-the-way");
        const std::string script = kGuide + NewGameInUral() + TakeShot("menu.png") + "quit\n";
        ASSERT_EQ(RunReplay(folder, script), 0);
        const Picture menu = ReadShot(folder / "menu.png");
        EXPECT_EQ(menu.Lit(191, 11, 449, 59) > 20, blocked);
        EXPECT_EQ(fs::is_directory(folder / "sav" / "auto.sav"), blocked) << "left as it was";
    }
}

TEST(GuideSaves, TheLoadScreenWithoutTheGuideHasNoAutosave) {
    const fs::path folder = Scratch();
    PutSave(folder, 1, ZambeziSave());
    WriteFile(folder / "sav" / "auto.sav", EncodeSaveFile(ZambeziSave()));
    ASSERT_EQ(RunReplay(folder, "frames 2\n" + Continue() + TakeShot("slots.png") + "quit\n"), 0);
    const Picture slots = ReadShot(folder / "slots.png");
    constexpr ScreenRect r = file_buttons::kAutoSave;
    EXPECT_EQ(slots.Lit(r.x, r.y, r.x + r.w, r.y + r.h), 0);
}

// Slot 3 holds a game; a new game in Ural is saved there.
TEST(GuideSaves, SavingOverAFileAsksFirst) {
    struct Case {
        bool guide;
        std::string answer;  // to the question, when there is one
        bool asked, overwritten;
    };
    const Case cases[] = {
        {true, No(), true, false},
        {true, Yes(), true, true},
        {false, "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.guide ? "guide on" : "guide off") + (c.overwritten ? ", saved" : ""));
        const fs::path folder = Scratch();
        PutSave(folder, 3, ZambeziSave());
        const std::string before = ReadFile(folder / "sav" / "03.sav");
        WatchAtShots seen;
        const std::string script = (c.guide ? kGuide : "") + NewGameInUral() + UralGameData() +
                                   Slot(3) + TakeShot("slot3.png") + c.answer + FileBack() + "quit\n";
        ASSERT_EQ(RunReplay(folder, script, &seen), 0);
        EXPECT_EQ(seen["slot3.png"].asking, c.asked);
        if (c.overwritten) {
            EXPECT_EQ(SavedState(folder, 3).cityIndex, 0);
        } else {
            EXPECT_EQ(ReadFile(folder / "sav" / "03.sav"), before);
        }
    }
}

// Slot 1 holds a game in Zambezi; the new game in Ural is in no slot, unless
// it was saved in slot 2 first.
TEST(GuideSaves, LoadingOverUnsavedProgressAsksFirst) {
    struct Case {
        bool guide, savedFirst;
        std::string answer;
        bool asked;
        int cityAfter;  // where the game is after the answer
    };
    const Case cases[] = {
        {true, false, Yes(), true, 4},
        {true, false, No(), true, 0},
        {true, true, "", false, 4},
        {false, false, "", false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.guide ? "guide on" : "guide off") + (c.savedFirst ? ", saved" : "") +
                     (c.cityAfter == 0 ? ", no" : ""));
        const fs::path folder = Scratch();
        PutSave(folder, 1, ZambeziSave());
        WatchAtShots seen;
        std::string script = (c.guide ? kGuide : "") + NewGameInUral();
        if (c.savedFirst) script += UralGameData() + Slot(2);
        script += UralGameData() + LoadTab() + Slot(1) + TakeShot("slot1.png") + c.answer +
                  TakeShot("after.png") + "quit\n";
        ASSERT_EQ(RunReplay(folder, script, &seen), 0);
        EXPECT_EQ(seen["slot1.png"].asking, c.asked);
        EXPECT_EQ(seen["after.png"].sceneId, SCENE_TOWN);
        EXPECT_EQ(seen["after.png"].state.cityIndex, c.cityAfter);
        if (c.cityAfter == 0) {
            EXPECT_EQ(seen["after.png"].state.townStep, 7) << "still on the file screen";
        }
    }
}

// Slot 1 holds a record the game cannot run, slot 3 is cut short, slot 4
// is empty: with the Guide the two files say they cannot be read.
TEST(GuideSaves, ASlotWhoseFileCannotBeReadSaysSo) {
    const fs::path folder = Scratch();
    GameState damaged = ZambeziSave();
    damaged.cityIndex = 11;
    PutSave(folder, 1, damaged);
    WriteFile(folder / "sav" / "03.sav", EncodeSaveFile(ZambeziSave()).substr(0, 200));
    const std::string damagedBytes = ReadFile(folder / "sav" / "01.sav");
    const std::string script = kGuide + "frames 2\n" + Continue() + PointAtSlot(1) +
                               TakeShot("damaged.png") + PointAtSlot(3) + TakeShot("short.png") +
                               PointAtSlot(4) + TakeShot("missing.png") + Slot(1) + TakeShot("still.png") +
                               "quit\n";
    WatchAtShots seen;
    ASSERT_EQ(RunReplay(folder, script, &seen), 0);
    const Picture damagedShot = ReadShot(folder / "damaged.png");
    const Picture shortShot = ReadShot(folder / "short.png");
    const Picture missing = ReadShot(folder / "missing.png");
    EXPECT_TRUE(SamePixels(damagedShot, shortShot, kInfoPanel)) << "both cannot be read";
    EXPECT_FALSE(SamePixels(damagedShot, missing, kInfoPanel)) << "an empty slot reads otherwise";
    EXPECT_GT(damagedShot.Lit(52, 376, 208, 438), 20) << "a second line: not the one-line no-data";
    // It still cannot be loaded, and is left as it was.
    EXPECT_EQ(seen["still.png"].sceneId, SCENE_TITLE);
    EXPECT_EQ(ReadFile(folder / "sav" / "01.sav"), damagedBytes);
}

// After the ending the title holds the finished game; with the Guide a load
// over it asks first unless a slot keeps it. At the start of the program the
// title's new game has nothing to lose.
TEST(GuideSaves, LoadingOverTheFinishedGameAtTheTitleAsksFirst) {
    GameState finished = ZambeziSave();
    finished.sceneId = SCENE_TITLE;
    finished.rank = 10;
    finished.clearCount = 1;
    struct Case {
        GameState title;
        bool kept;  // in slot 2
        bool asked;
    };
    const Case cases[] = {{finished, false, true}, {finished, true, false}, {NewGameState(), false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title.clearCount ? "finished" : "new") + (c.kept ? ", kept" : ""));
        const fs::path folder = Scratch();
        const fs::path previous = fs::current_path();
        fs::current_path(folder);
        PutSave(".", 1, ZambeziSave());
        if (c.kept) PutSave(".", 2, c.title);
        bool asked = false;
        HeadlessBackend& backend =
            StartHeadlessPlatform(kGuide + "frames 2\n" + Continue() + Slot(1) + No() + "quit\n");
        FindButtonsInTheGame(backend);
        backend.SetFrameHook([&asked](HeadlessBackend&) { asked = asked || gameWatch.asking; });
        clickLatch = kLatchUp;
        GameState after;
        after = RunMode<TitleMode>(c.title);
        StopHeadlessPlatform();
        fs::current_path(previous);
        EXPECT_EQ(asked, c.asked);
        // Asked, the no keeps the title's game; else the load went ahead.
        EXPECT_EQ(after.rank, c.asked ? 10 : 4);
    }
}
