// The Guide's report of a battle: what it says of a lost battle (the fallen
// facilities with the enemy types that hit them, the enemies through, the
// fliers among them, their entries) and the one hint chosen by the cause,
// in its order; the line of a won battle; where a cell lies on the field.
#include <gtest/gtest.h>

#include "BattleTestKit.h"
#include "battle/BattleRecord.h"
#include "battle/BattleReport.h"

using namespace battletest;

namespace {

// Roads along row 7 and column 7, entered at (0, 7) and (7, 0); the
// facility at the right end of row 7.
Stage CrossStage() {
    // Opens row 7 whole and then column 7 in each row, so the roads cross at (7, 7). From there
    // both entries have only the cells along row 7 to the facility, while the stretches before the
    // crossing are separate: a unit can cover one and miss the other.
    std::vector<std::string> rows(15, std::string(15, '1'));
    rows[7] = std::string(15, '0');
    for (std::string& row : rows) row[7] = '0';
    return MakeStage(rows, {MakeFacility(14, 7, 20, 0)}, {{0, 7}, {7, 0}});
}

// The end of one battle: the counts and arrivals go into the record, the units and resources into
// the sim, and the report is built from both. placements need not match units.size(): four cases
// record 2 with one unit standing.
struct Case {
    const char* name;
    int placements, upgrades, resources;
    std::vector<TilePoint> units;  // Dortmunds placed (range 3)
    std::vector<BattleRecord::Arrival> arrivals;
    LossCause cause;
};

// Each case rules out the causes before its own but may leave later ones true. The first has two
// fliers among three arrivals and 60 resources, yet NoUnits wins; in the second, one flier in two
// is already enough for Fliers.
TEST(BattleReport, TheHintFollowsTheFirstCauseThatApplies) {
    const TilePoint left{0, 7}, top{7, 0};
    const BattleRecord::Arrival walkerFromTop{kDortmund, 0, top};
    const BattleRecord::Arrival walkerFromLeft{kDortmund, 0, left};
    const BattleRecord::Arrival flier{kHerado, 0, top};
    // A Dortmund at (1, 6) is six columns from the top road's column 7, beyond its range of 3, so
    // three arrivals in four from the top give OpenRoad. At (8, 6) it stands beside that column,
    // and the same arrivals fall through to the next cause.
    const Case cases[] = {
        {"nothing placed", 0, 0, 60, {}, {flier, flier, walkerFromTop}, LossCause::NoUnits},
        {"half of them flew", 1, 0, 0, {{1, 6}}, {flier, walkerFromLeft}, LossCause::Fliers},
        {"most came down the road no unit reached", 2, 0, 0, {{1, 6}},
         {walkerFromTop, walkerFromTop, walkerFromTop, walkerFromLeft}, LossCause::OpenRoad},
        {"that road was covered: resources left", 2, 0, 50, {{8, 6}},
         {walkerFromTop, walkerFromTop, walkerFromTop, walkerFromLeft}, LossCause::Unspent},
        {"too few resources for anything (an upgrade costs 5)", 2, 0, 4, {{8, 6}}, {walkerFromTop, walkerFromLeft},
         LossCause::NeverUpgraded},
        {"upgraded, spent, covered", 2, 1, 0, {{8, 6}}, {walkerFromTop, walkerFromLeft},
         LossCause::TooMany},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleSim sim = MakeSim(CrossStage(), MakeState({kDortmund}));
        for (const TilePoint& cell : c.units) AddUnit(sim, kDortmund, cell.col, cell.row);
        sim.slots[0].placed = static_cast<int>(c.units.size());
        // Set after the units are placed, so the report sees exactly the case's amount whatever
        // placing did to it.
        sim.resources = c.resources;
        BattleRecord record;
        // One launch for each entry, so every arrival in the cases comes from an entry the record
        // knows.
        record.launches = {{0, kDortmund, 5, left}, {1, kDortmund, 5, top}};
        record.placements = c.placements;
        record.upgrades = c.upgrades;
        record.arrivals = c.arrivals;
        record.fell[0] = true;
        const LossReport report = BuildLossReport(record, sim);
        EXPECT_EQ(report.cause, c.cause);
        EXPECT_FALSE(report.hint.empty());
        if (c.cause == LossCause::OpenRoad) {
            EXPECT_NE(report.hint.find("上の入口"), std::string::npos) << "the road named";
        }
        if (c.cause == LossCause::Unspent) {
            EXPECT_NE(report.hint.find("資源が50残って"), std::string::npos) << "the resources named";
        }
    }
}

TEST(BattleReport, ALostBattleSaysWhatFellToWhatAndFromWhere) {
    Stage stage = CrossStage();
    // (14, 7) and (13, 8) both lie in the right third and the middle rows, so their falls are told
    // in one line with a count of 2.
    stage.facilities.push_back(MakeFacility(13, 8, 20, 1));  // beside the first: the same part of the field
    stage.facilities.push_back(MakeFacility(1, 1, 20, 2));
    BattleSim sim = MakeSim(stage, MakeState({kDortmund}));
    BattleRecord record;
    record.placements = 1;
    // Herado hits both fallen facilities but is named once. Its hit on facility 2, which stands,
    // still counts among the four arrivals and the three from the top.
    record.arrivals = {{kHerado, 0, {7, 0}}, {kDortmund, 1, {0, 7}}, {kHerado, 1, {7, 0}},
                       {kHerado, 2, {7, 0}}};
    record.fell = {true, true, false, false};
    const LossReport report = BuildLossReport(record, sim);
    const std::string herado = UnitName(sim.roster.unitTable.rows[kHerado]);
    const std::string dortmund = UnitName(sim.roster.unitTable.rows[kDortmund]);
    ASSERT_EQ(report.lines.size(), 3u);
    EXPECT_EQ(report.lines[0], "右の施設2棟を壊した敵: " + herado + "、" + dortmund)
        << "the two fallen facilities on the right; the third stands";
    EXPECT_EQ(report.lines[1], "施設にたどり着いた敵 4体（うち飛行 3体）");
    EXPECT_EQ(report.lines[2], "入口別: 上 3体、左 1体") << "the most used entry first";
    EXPECT_EQ(report.cause, LossCause::Fliers);
}

TEST(BattleReport, AWonBattleCountsTheFacilitiesKeptAndTheEnemiesDestroyed) {
    Stage stage = CrossStage();
    stage.facilities.push_back(MakeFacility(1, 1, 20, 2));
    BattleSim sim = MakeSim(stage);
    // An empty facility slot is a lost one; it still counts in the total, hence 1/2.
    sim.roster.facilities[1].reset();
    BattleRecord record;
    record.kills = 37;
    EXPECT_EQ(BuildWinLine(record, sim), "施設 1/2 を守り、敵を37体倒しました");
}

// Columns and rows split at 5 and 10: (4, 5) is left but already in the middle rows, (9, 10) is
// still the middle column but the bottom rows. A cell off the field, such as (-3, 20), takes the
// nearest area.
TEST(BattleReport, AreasAreTheFieldsThirds) {
    const struct {
        TilePoint cell;
        const char* area;
    } cases[] = {{{0, 0}, "左上"}, {{7, 0}, "上"},  {{14, 0}, "右上"}, {{4, 5}, "左"},  {{7, 7}, "中央"},
                 {{10, 9}, "右"},  {{0, 14}, "左下"}, {{9, 10}, "下"},  {{14, 14}, "右下"}, {{-3, 20}, "左下"}};
    for (const auto& c : cases) EXPECT_STREQ(AreaName(c.cell), c.area) << c.cell.col << "," << c.cell.row;
}

// The record writes down what the battle reports, the entry of each enemy
// that got through with it.
TEST(BattleReport, TheRecordFollowsABattleToItsLoss) {
    Stage stage = MakeStage(CorridorMap(), {MakeFacility(14, 7, 4, 0)}, {{0, 7}});
    // The wave has its own entry (14, 0), unlike the stage's (0, 7), so the checks below show that
    // the record keeps the entry really used.
    stage.waves = {MakeWave(kHerado, 1, 3, {{14, 0}})};
    BattleSim sim = MakeSim(stage);
    BattleRecord record;
    // Attached before the wave is called, so that its launch is recorded too.
    sim.listener = &record;
    sim.PressNextWave();
    int clock = 0;
    ASSERT_EQ(RunUntil(sim, clock, 200000), kBattleLost);
    ASSERT_EQ(record.launches.size(), 1u);
    EXPECT_EQ(record.launches[0].entry, (TilePoint{14, 0}));
    EXPECT_EQ(record.launches[0].count, 3);
    // At least two, not three: the battle may be lost before the last flier arrives.
    ASSERT_GE(record.arrivals.size(), 2u);
    for (const BattleRecord::Arrival& arrival : record.arrivals) {
        EXPECT_EQ(arrival.type, kHerado);
        EXPECT_EQ(arrival.entry, (TilePoint{14, 0}));
    }
    EXPECT_TRUE(record.fell[0]);
    EXPECT_EQ(record.fellTo[0], kHerado);
}

}  // namespace
