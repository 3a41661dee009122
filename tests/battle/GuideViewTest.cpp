// What the Guide draws in a battle, through the battle's own loop on the
// headless platform, with the Guide on and off: the hovered wave of the
// strip with its entries framed on the field, the wave count and the time
// to the next wave, the mark on a wave's entry as it comes in, the report
// of a battle lost to fliers and the line of a won one. With the Guide off
// none of it is drawn.
#include <gtest/gtest.h>

#include <memory>

#include "BattleTestKit.h"
#include "battle/Battle.h"
#include "battle/BattleReport.h"
#include "battle/GuideView.h"
#include "battle/PanelLayout.h"
#include "core/Random.h"
#include "platform/headless/HeadlessStart.h"
#include "tests/support/Files.h"
#include "tests/support/Pixels.h"
#include "tests/support/ReplayLines.h"

using namespace battletest;
using namespace testsupport;

namespace {

constexpr uint32_t kGuideYellow = 0xFFDD33;

// Walkers along row 7 from (0, 7), then fliers from the top right corner
// straight down to the facility at the road's end (5 HP: two fliers fell it).
Stage FlierStage() {
    Stage stage = MakeStage(CorridorMap(), {MakeFacility(14, 7, 5, 2)}, {{0, 7}});
    stage.waves = {MakeWave(kDortmund, 1, 1), MakeWave(kHerado, 1, 3, {{14, 0}})};
    return stage;
}

struct Played {
    GameState state;
    BattleRecord record;
    LossReport report;
    std::string winLine;
};

// The battle played by `script` (the shots land in the scratch folder).
Played Play(const std::string& script, const Stage& stage) {
    StartHeadlessPlatform(script);
    SeedRandom(1);
    GameState start = MakeState({kBraira});
    Played played;
    {
        auto battle = std::make_unique<Battle>(start, stage);
        played.state = battle->run();
        played.record = battle->record;
        played.report = BuildLossReport(battle->record, battle->sim);
        played.winLine = BuildWinLine(battle->record, battle->sim);
    }
    StopHeadlessPlatform();
    return played;
}

std::string Shot(const fs::path& file) { return "shot " + file.string() + "\n"; }

// Three Brailas beside the road's first cells, far from the fliers' way.
std::string PlaceBrailas() {
    return Click(Middle(SlotRect(0))) + Click(CellMiddle(2, 6)) + Click(CellMiddle(4, 8)) +
           Click(CellMiddle(6, 6)) + "rclick 300 300\n";
}

// A 3-pixel frame's worth of the cell's top edge in yellow, blended or not.
bool Yellowish(uint32_t p) {
    const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
    return r >= 0x30 && g >= r * 3 / 4 && g <= r && b <= r / 4;
}
int YellowAround(const Picture& shot, TilePoint cell, int reach) {
    const int x = 32 * cell.col, y = 32 * cell.row;
    return CountPixels(shot.pixels, {std::max(0, x - reach), std::max(0, y - reach),
                                     std::min(480, x + 32 + reach), std::min(480, y + 32 + reach)},
                       Yellowish);
}

TEST(GuideView, HoveringTheWaveStripShowsTheWaveAndFramesItsEntries) {
    const fs::path folder = ScratchFolder();
    const ScreenRect& box = kWaveInfoBox;
    for (const bool guide : {true, false}) {
        SCOPED_TRACE(guide ? "guide on" : "guide off");
        const fs::path first = folder / (guide ? "on-1.png" : "off-1.png");
        const fs::path second = folder / (guide ? "on-2.png" : "off-2.png");
        // Before any launch the strip shows waves 1 and 2 from its left edge.
        Play(std::string(guide ? "guide on\n" : "") + "frames 3\n" +
                 MoveAndWait(kWaveStripX + 10, 20) + Shot(first) +
                 MoveAndWait(kWaveStripX + kWaveStripStep + 10, 20) + Shot(second),
             FlierStage());
        const Picture walkers = ReadShot(first), fliers = ReadShot(second);
        EXPECT_EQ(walkers.At(box.x, box.y) == kGuideYellow, guide) << "the wave's box";
        EXPECT_EQ(walkers.Lit(box.x + 4, box.y + 4, box.x + box.w - 4, box.y + box.h - 4) > 150, guide)
            << "its lines";
        EXPECT_EQ(walkers.At(0, 7 * 32) == kGuideYellow, guide) << "the walkers' entry (0, 7)";
        EXPECT_NE(walkers.At(14 * 32, 0), kGuideYellow) << "not the fliers' own";
        EXPECT_EQ(fliers.At(14 * 32, 0) == kGuideYellow, guide) << "the fliers' entry (14, 0)";
        EXPECT_NE(fliers.At(0, 7 * 32), kGuideYellow);
        // The flying line in its own blue, only for the fliers.
        EXPECT_EQ(fliers.Count(box.x, box.y, box.x + box.w, box.y + box.h, 0x66CCFF) > 20, guide);
        EXPECT_EQ(walkers.Count(box.x, box.y, box.x + box.w, box.y + box.h, 0x66CCFF), 0);
        // "ウェーブ0/2" and "開始待ち" on the line under the next-wave button.
        EXPECT_EQ(walkers.Lit(kWaveCountLeft, kWaveCountY, kWaveTimeLeft, kWaveCountY + 12) > 30, guide);
        EXPECT_EQ(walkers.Count(kWaveTimeLeft, kWaveCountY, kWaveCountRight, kWaveCountY + 12, kGuideYellow) >
                      20,
                  guide);
    }
}

TEST(GuideView, AWavesEntryIsMarkedForAMomentAsItComesIn) {
    const fs::path folder = ScratchFolder();
    for (const bool guide : {true, false}) {
        SCOPED_TRACE(guide ? "guide on" : "guide off");
        const fs::path soon = folder / (guide ? "on-soon.png" : "off-soon.png");
        const fs::path later = folder / (guide ? "on-later.png" : "off-later.png");
        // Ticks and frames go one to one at the first speed.
        Play(std::string(guide ? "guide on\n" : "") + "frames 3\n" + Click(Middle(kNextWaveButton)) +
                 "move 300 470\nframes 3\n" + Shot(soon) + "frames " + std::to_string(kEntryMarkTicks) +
                 "\n" + Shot(later),
             FlierStage());
        const TilePoint entry{0, 7};
        EXPECT_EQ(YellowAround(ReadShot(soon), entry, 8) > 60, guide) << "marked, with a spreading ring";
        EXPECT_EQ(YellowAround(ReadShot(later), entry, 8), 0) << "and the mark gone";
    }
}

TEST(GuideView, ABattleLostToFliersIsReportedUnderTheResultBox) {
    const fs::path folder = ScratchFolder();
    const ScreenRect& box = kLossReportBox;
    for (const bool guide : {true, false}) {
        SCOPED_TRACE(guide ? "guide on" : "guide off");
        const fs::path file = folder / (guide ? "on-lost.png" : "off-lost.png");
        // The Brailas shoot the walker; the fliers come down the far side,
        // out of their reach.
        const Played played = Play(std::string(guide ? "guide on\n" : "") + "frames 3\n" +
                                       PlaceBrailas() + Click(Middle(kNextWaveButton)) + "frames 20\n" +
                                       Click(Middle(kNextWaveButton)) + Click(Middle(SpeedButton(3))) +
                                       "move 300 470\nframes 1500\n" + Shot(file),
                                   FlierStage());
        EXPECT_EQ(played.state.officeStep, kBattleLost);
        EXPECT_EQ(played.record.placements, 3);
        EXPECT_EQ(played.record.kills, 1) << "the walker";
        ASSERT_GE(played.record.arrivals.size(), 2u);
        for (const BattleRecord::Arrival& arrival : played.record.arrivals) EXPECT_EQ(arrival.type, kHerado);
        EXPECT_EQ(played.report.cause, LossCause::Fliers);

        const Picture shot = ReadShot(file);
        EXPECT_EQ(shot.At(181, 221), 0x000000u) << "the result box as ever";
        EXPECT_EQ(shot.At(box.x, box.y) == 0xFFFFFF, guide) << "the report's frame";
        EXPECT_EQ(shot.Count(box.x, box.y, box.x + box.w, box.y + box.h, kGuideYellow) > 150, guide)
            << "its title and hint";
        EXPECT_EQ(shot.Lit(box.x + 4, box.y + 24, box.x + box.w - 4, box.y + 70) > 300, guide)
            << "the facts";
        EXPECT_EQ(shot.Count(14 * 32, 7 * 32, 15 * 32, 8 * 32, 0xFF4444) > 30, guide)
            << "the fallen facility framed";
    }
}

TEST(GuideView, AWonBattleGetsItsLine) {
    Stage stage = FlierStage();
    stage.waves = {MakeWave(kDortmund, 1, 1)};
    const fs::path folder = ScratchFolder();
    for (const bool guide : {true, false}) {
        SCOPED_TRACE(guide ? "guide on" : "guide off");
        const fs::path file = folder / (guide ? "on-won.png" : "off-won.png");
        const Played played = Play(std::string(guide ? "guide on\n" : "") + "frames 3\n" +
                                       PlaceBrailas() + Click(Middle(SpeedButton(3))) + Click(Middle(kNextWaveButton)) +
                                       "move 300 470\nframes 600\n" + Shot(file),
                                   stage);
        EXPECT_EQ(played.state.officeStep, kBattleWon);
        EXPECT_EQ(played.winLine, "施設 1/1 を守り、敵を1体倒しました");
        const Picture shot = ReadShot(file);
        const ScreenRect& box = kWinLineBox;
        EXPECT_EQ(shot.At(box.x, box.y) == 0xFFFFFF, guide);
        EXPECT_EQ(shot.Lit(box.x + 2, box.y + 2, box.x + box.w - 2, box.y + box.h - 2) > 100, guide);
    }
}

}  // namespace
