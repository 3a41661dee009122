// The campaign with the pad alone, through karsolde-replay as the player
// would play it: from the title into the town, to the guild's first exam, a
// unit placed by the cell cursor, the battle fought, and the game saved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TownReplayKit.h"
#include "core/SceneId.h"
#include "screens/ScreenButtons.h"
#include "ui/Button.h"

using namespace townreplay;

namespace {

std::string Pad(const std::string& button, int times = 1) {
    std::string script;
    for (int i = 0; i < times; ++i) script += "pad " + button + "\nframes 3\n";
    return script;
}

// The battle's cell cursor, from the middle of the field where it starts.
struct Cursor {
    int col = 7, row = 7;
    // The D-pad to (col, row), then A.
    std::string PressOn(int toCol, int toRow) {
        std::string script;
        script += Pad(toCol > col ? "Right" : "Left", std::abs(toCol - col));
        script += Pad(toRow > row ? "Down" : "Up", std::abs(toRow - row));
        col = toCol;
        row = toRow;
        return script + Pad("A");
    }
};

// A unit of the first (RB) or the last (LB) sortie type on each cell; B
// ends the placing before each choice, so the shoulders start afresh.
struct Placement {
    bool first;
    int col, row;
};
std::string Place(Cursor& cursor, const std::vector<Placement>& placements) {
    std::string script;
    for (const Placement& p : placements)
        script += Pad("B") + Pad(p.first ? "RB" : "LB") + cursor.PressOn(p.col, p.row);
    return script + Pad("B");
}

TEST(SlowPadCampaign, ANewDefenderPassesTheFirstExamAndSavesWithThePadAlone) {
    const fs::path folder = Scratch();
    Cursor cursor;
    // The title's main action, the only city, the welcome, the guild and its
    // greeting (two lines).
    std::string script = "frames 2\n" + TakeShot("title.png") + Pad("Up") + TakeShot("focus.png") +
                         Pad("A") + Pad("A") + Pad("A") + Pad("A") + "frames 10\n" + Pad("A", 2) +
                         "frames 10\n";
    // Both units chosen, down the lists to the start.
    script += Pad("A") + Pad("Down") + Pad("A") + Pad("Down", 7) + TakeShot("start.png") + Pad("A") +
              "frames 10\n";
    // Six units from the 60 resources, the waves at top speed; the other
    // four as the kills pay for them.
    script += Place(cursor, {{true, 6, 3}, {false, 4, 2}, {false, 4, 4}, {true, 6, 2}, {false, 8, 2},
                             {true, 2, 2}}) +
              TakeShot("placed.png") + Pad("RT", 3) + Pad("Y");
    for (int i = 0; i < 5; ++i)
        script += "frames 30\n" + Place(cursor, {{false, 12, 5}, {true, 2, 3}, {true, 6, 4}, {false, 2, 4}});
    script += "frames 6000\n" + TakeShot("won.png") + Pad("A") + "frames 10\n" + Pad("A") + "frames 10\n";
    // The town menu's game data (the guild, customs, then it), slot 1.
    script += TakeShot("town.png") + Pad("Down", 2) + Pad("A") + "frames 10\n" + Pad("A") + "frames 10\nquit\n";
    WatchAtShots seen;
    ASSERT_EQ(RunReplay(folder, script, &seen), 0) << ReadFile(folder / "stderr.txt");

    const GameState saved = SavedState(folder, 1);
    EXPECT_EQ(saved.rank, 1) << "the exam was passed";
    EXPECT_EQ(saved.guildStep, 4);
    EXPECT_EQ(saved.officeStep, 2) << "the battle was won";
    EXPECT_EQ(saved.sortie[0], 0);
    EXPECT_EQ(saved.sortie[1], 1);
    EXPECT_EQ(saved.sortie[2], -1);

    EXPECT_EQ(seen["title.png"].sceneId, SCENE_TITLE);
    EXPECT_EQ(seen["start.png"].sceneId, SCENE_GUILD);
    EXPECT_TRUE(seen["won.png"].battleWon) << "あなたの勝ちです";
    EXPECT_EQ(seen["town.png"].sceneId, SCENE_TOWN);
    // The focus shows only once the pad is used: on the title's main action,
    // lit as the pointer lights it.
    const Picture title = ReadShot(folder / "title.png");
    const Picture focus = ReadShot(folder / "focus.png");
    const ScreenRect newGame = title_buttons::kNewGame;
    EXPECT_LT(title.Count(newGame.x, newGame.y, newGame.x + newGame.w, newGame.y + newGame.h, kButtonHoverColour),
              focus.Count(newGame.x, newGame.y, newGame.x + newGame.w, newGame.y + newGame.h, kButtonHoverColour));
}

}  // namespace
