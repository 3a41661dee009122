// The Guide on the town's screens, played through the whole game: an exam's
// fee is asked for before it is taken, the guild briefs a new defender and
// welcomes one back, the store says what a click bought, the world map names
// the city beside its marker, and the title offers a way out on the desktop.
// Without the Guide each screen acts and draws as it always has.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/CityTable.h"
#include "core/SceneId.h"
#include "core/Watch.h"
#include "platform/headless/HeadlessStart.h"
#include "screens/ButtonNames.h"
#include "tests/screens/TownReplayKit.h"
#include "screens/NewcomerTips.h"
#include "screens/TitleMode.h"
#include "shell/ModeRegistry.h"
#include "ui/ClickLatch.h"

using namespace townreplay;

namespace {

const std::string kGuide = "guide on\n";

std::string Yes() { return ClickAndWait(Middle(confirm_buttons::kYes)); }
std::string No() { return ClickAndWait(Middle(confirm_buttons::kNo)); }
std::string Start() { return ClickAndWait(Middle(sortie_buttons::kStart)); }
std::string OwnedRow(int row) { return ClickAndWait(RowMiddle(sortie_buttons::kOwnedList, row)); }

std::string LoadSlotOne() { return "frames 2\n" + Continue() + Slot(1); }

}  // namespace

// A Novice Defender (rank 1) with 1200 G takes the 500 G exam in Ural.
TEST(GuideScreens, AnExamsFeeIsAskedForBeforeTheExamStarts) {
    for (const bool guide : {true, false}) {
        SCOPED_TRACE(guide ? "guide on" : "guide off");
        const fs::path folder = Scratch();
        PutSave(folder, 1, SavedInTown(0, 1, 1200));
        // Ural's first button is the guild; the current exam is the last row.
        std::string script = (guide ? kGuide : "") + LoadSlotOne() + TownButton("guild") +
                             ClickAndWait(RowMiddle(facility_buttons::kExamList, 8)) + OwnedRow(0) +
                             Start() + TakeShot("start.png");
        if (guide) script += No() + TakeShot("no.png") + Start() + Yes() + TakeShot("yes.png");
        WatchAtShots seen;
        ASSERT_EQ(RunReplay(folder, script + "quit\n", &seen), 0);
        if (!guide) {
            EXPECT_TRUE(seen["start.png"].inBattle) << "the battle starts at once";
            EXPECT_EQ(seen["start.png"].state.money, 700);
            continue;
        }
        const Picture asked = ReadShot(folder / "start.png");
        constexpr ScreenRect box = confirm_buttons::kBox;
        EXPECT_EQ(asked.At(box.x, box.y), 0xFFFFFFu) << "the question's box";
        EXPECT_GT(asked.Lit(box.x + 2, box.y + 2, box.x + box.w - 2, confirm_buttons::kYes.y), 200)
            << "its text";
        EXPECT_TRUE(seen["start.png"].asking);
        EXPECT_EQ(seen["start.png"].state.money, 1200) << "nothing is taken while it asks";
        // No: back on the sortie screen with the money; yes: the battle, paid.
        EXPECT_FALSE(seen["no.png"].asking);
        EXPECT_FALSE(seen["no.png"].inBattle);
        EXPECT_EQ(seen["no.png"].state.money, 1200);
        EXPECT_EQ(seen["no.png"].state.guildStep, 5);
        EXPECT_TRUE(seen["yes.png"].inBattle);
        EXPECT_EQ(seen["yes.png"].state.money, 700);
    }
}

// The question answered by pad: its answers are the focus's only places,
// the first press puts it on yes, Right goes to no, and A answers where it
// stands; asked again after the mouse took the pointer back, Left goes to
// yes.
TEST(GuideScreens, ThePadAnswersTheQuestion) {
    const fs::path folder = Scratch();
    PutSave(folder, 1, SavedInTown(0, 1, 1200));
    const std::string script = kGuide + LoadSlotOne() + TownButton("guild") +
                               ClickAndWait(RowMiddle(facility_buttons::kExamList, 8)) + OwnedRow(0) +
                               Start() + "pad Right\nframes 1\npad Right\nframes 1\npad A\nframes 3\n" +
                               TakeShot("no.png") + MoveAndWait(0, 0) + Start() +  // the mouse's again
                               "pad Left\nframes 1\npad A\nframes 3\n" +
                               TakeShot("yes.png");
    WatchAtShots seen;
    ASSERT_EQ(RunReplay(folder, script + "quit\n", &seen), 0);
    EXPECT_FALSE(seen["no.png"].asking);
    EXPECT_FALSE(seen["no.png"].inBattle) << "no: back on the sortie screen";
    EXPECT_EQ(seen["no.png"].state.money, 1200);
    EXPECT_TRUE(seen["yes.png"].inBattle) << "yes: the battle, paid";
    EXPECT_EQ(seen["yes.png"].state.money, 700);
}

// The first exam is free: nothing to ask. With the Guide the greeting goes
// on with the newcomer's briefing, and a second visit is welcomed back.
TEST(GuideScreens, TheGuildBriefsANewDefenderBeforeTheFirstExam) {
    const int briefing = static_cast<int>(NewcomerTips().size());
    ASSERT_GE(briefing, 4);
    for (const bool guide : {true, false}) {
        SCOPED_TRACE(guide ? "guide on" : "guide off");
        const fs::path folder = Scratch();
        const int lines = 2 + (guide ? briefing : 0);
        std::string script = (guide ? kGuide : "") + "frames 2\n" + NewGame() + TravelTo("ural") +
                             DismissWelcome() + TownButton("guild") + TakeShot("first.png");
        for (int i = 1; i < lines; ++i) script += DismissWelcome();
        script += TakeShot("last-line.png") + DismissWelcome() + TakeShot("sortie.png") +
                  ClickAndWait(Middle(sortie_buttons::kBack)) + TownButton("guild") + TakeShot("again.png");
        WatchAtShots seen;
        ASSERT_EQ(RunReplay(folder, script + "quit\n", &seen), 0);
        EXPECT_EQ(seen["last-line.png"].state.guildStep, 0) << "still greeting";
        EXPECT_EQ(seen["sortie.png"].state.guildStep, 7) << "the first exam's sortie";
        EXPECT_FALSE(seen["sortie.png"].asking);
        const Picture first = ReadShot(folder / "first.png");
        const Picture again = ReadShot(folder / "again.png");
        EXPECT_EQ(first.pixels == again.pixels, !guide) << "welcomed back only with the Guide";
    }
}

// Murray's store sells Braila for 100 G: the panel's help, then what the
// click did.
TEST(GuideScreens, TheStoreSaysWhatAClickBought) {
    for (const bool guide : {true, false}) {
        SCOPED_TRACE(guide ? "guide on" : "guide off");
        const fs::path folder = Scratch();
        PutSave(folder, 1, SavedInTown(1, 1, 150));
        const ScreenPoint row = RowMiddle(facility_buttons::kStoreList, 0);
        const std::string script = (guide ? kGuide : "") + LoadSlotOne() + TownButton("store") +
                                   MoveAndWait(row) + TakeShot("help.png") + ClickAndWait(row) +
                                   TakeShot("bought.png") + ClickAndWait(row) + TakeShot("refused.png");
        WatchAtShots seen;
        ASSERT_EQ(RunReplay(folder, script + "quit\n", &seen), 0);
        EXPECT_EQ(seen["refused.png"].state.money, 50) << "one bought, the second refused";
        const Picture help = ReadShot(folder / "help.png");
        const Picture bought = ReadShot(folder / "bought.png");
        const Picture refused = ReadShot(folder / "refused.png");
        auto panel = [](const Picture& p) {
            Frame area;
            for (int y = 11; y < 49; ++y)
                for (int x = 221; x < 459; ++x) area.push_back(p.At(x, y));
            return area;
        };
        EXPECT_EQ(panel(help) != panel(bought), guide);
        EXPECT_EQ(panel(bought) != panel(refused), guide) << "a refusal says why";
    }
}

TEST(GuideScreens, TheWorldMapNamesTheCityBesideItsMarker) {
    const City ural = BuildCityTable()[0];
    constexpr PixelArea corner{500, 8, 640, 30};
    // Right of the marker, short of where the title's frame (under a map
    // without its picture) still shows.
    const PixelArea beside{ural.mapX + 20, ural.mapY - 4, ural.mapX + 60, ural.mapY + 20};
    for (const bool guide : {true, false}) {
        SCOPED_TRACE(guide ? "guide on" : "guide off");
        const fs::path folder = Scratch();
        const std::string script = (guide ? kGuide : "") + "frames 2\n" + NewGame() +
                                   MoveAndWait(Middle(map_buttons::CityMarker(ural))) + TakeShot("map.png");
        ASSERT_EQ(RunReplay(folder, script + "quit\n"), 0);
        const Picture map = ReadShot(folder / "map.png");
        EXPECT_EQ(map.Lit(corner.x1, corner.y1, corner.x2, corner.y2) > 20, !guide);
        EXPECT_EQ(map.Lit(beside.x1, beside.y1, beside.x2, beside.y2) > 20, guide);
    }
}

// The title's quit: with the Guide where the game can end itself, it ends
// the game as closing the window does; the rest of the script never plays.
// Its name (title.quit, for the pad's focus) is on screen only with it.
class GuideTitle : public ::testing::Test {
protected:
    void TearDown() override { StopHeadlessPlatform(); }
    // Clicks where the quit button stands, then "はじめから".
    GameState Run(bool guide, bool canQuit) {
        HeadlessBackend& b = StartHeadlessPlatform((guide ? kGuide : "") + "frames 2\n" +
                                                   MoveAndWait(Middle(title_buttons::kQuit)) +
                                                   ClickAndWait(Middle(title_buttons::kQuit)) + NewGame());
        FindButtonsInTheGame(b);
        b.SetCanQuit(canQuit);
        b.SetFrameHook([this](HeadlessBackend& h) {
            if (h.FramesPresented() != 2) return;
            titleFrame = h.LastFrame();
            titleNames.clear();
            for (const auto& [name, at] : ShownButtons(gameWatch)) titleNames.push_back(name);
        });
        backend = &b;
        clickLatch = kLatchUp;
        return RunMode<TitleMode>(NewGameState());
    }
    HeadlessBackend* backend = nullptr;
    Frame titleFrame;  // before the mouse moves
    std::vector<std::string> titleNames;  // the buttons named on it
};

TEST_F(GuideTitle, QuitEndsTheGameOnlyWithTheGuideAndWhereTheGameMayEndItself) {
    struct Case {
        bool guide, canQuit, quits;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(std::string(c.guide ? "guide on" : "guide off") + (c.canQuit ? "" : ", the page"));
        const GameState after = Run(c.guide, c.canQuit);
        constexpr ScreenRect r = title_buttons::kQuit;
        ASSERT_FALSE(titleFrame.empty());
        EXPECT_EQ(CountLit(titleFrame, {r.x, r.y, r.x + r.w, r.y + r.h}) > 0, c.quits) << "the button";
        auto named = [&](const char* name) {
            return std::find(titleNames.begin(), titleNames.end(), name) != titleNames.end();
        };
        EXPECT_TRUE(named("title.new_game"));
        EXPECT_EQ(named("title.quit"), c.quits) << "its name";
        if (c.quits) {
            EXPECT_EQ(after.sceneId, SCENE_TITLE);
            EXPECT_EQ(PumpMessages(), -1) << "the game is over";
            EXPECT_FALSE(backend->ScriptFinished()) << "before the script";
        } else {
            EXPECT_EQ(after.sceneId, SCENE_WORLD_MAP) << "the click did nothing; はじめから did";
        }
        StopHeadlessPlatform();
    }
}

TEST(GuideScreens, QuitEndsKarsoldeReplayAsAClosedWindowDoes) {
    const fs::path folder = Scratch();
    const std::string script =
        kGuide + "frames 2\n" + ClickAndWait(Middle(title_buttons::kQuit)) + NewGame() + TravelTo("ural");
    EXPECT_EQ(RunReplay(folder, script), 0);
    EXPECT_TRUE(fs::is_empty(folder / "sav")) << "the game ended before Ural's autosave";
}
