/*
 * Checks the mission table, built once for the suite, against expected figures: sums over its
 * columns, a road count and index sum for each map, and a walk from the entry cells to the
 * facilities. Single missions are then examined in detail, among them the one with an entry cell
 * off the road. Of the 40 slots the last three are blank, so the loops over missions stop at 37.
 * The tests read the shared table without changing it.
 */
#include <gtest/gtest.h>

#include "MapChecks.h"
#include "content/MissionTable.h"

namespace {

class MissionTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { table = new MissionTable(BuildMissionTable()); }
    static void TearDownTestSuite() { delete table; }
    static const Stage& Mission(int i) { return (*table)[i]; }
    static MissionTable* table;
};
MissionTable* MissionTableTest::table = nullptr;

TEST_F(MissionTableTest, FortySlotsOfWhichThirtySevenAreMissions) {
    ASSERT_EQ(table->size(), 40u);
    for (int i = 0; i < 37; ++i) EXPECT_FALSE(Mission(i).name.empty()) << i;
    // Blank slots must stay out of the map checks: ExpectPlayable would fail on them for want of a
    // facility.
    for (int i = 37; i < 40; ++i) {
        EXPECT_TRUE(Mission(i).name.empty());
        EXPECT_TRUE(Mission(i).waves.empty());
        EXPECT_TRUE(Mission(i).facilities.empty());
    }
}

TEST_F(MissionTableTest, ColumnSums) {
    int rank = 0, reward = 0, tileset = 0;
    StageSums sums;
    for (int i = 0; i < 37; ++i) {
        const Stage& m = Mission(i);
        rank += m.requiredRank;
        reward += m.reward;
        tileset += m.tileset;
        sums.Add(m);
    }
    EXPECT_EQ(rank, 190);
    EXPECT_EQ(reward, 25150);
    EXPECT_EQ(tileset, 253);
    EXPECT_EQ(sums.waves, 249);
    EXPECT_EQ(sums.waveType, 5862);
    EXPECT_EQ(sums.waveLevel, 1581);
    EXPECT_EQ(sums.waveCount, 2890);
    EXPECT_EQ(sums.ownCol, 306);
    EXPECT_EQ(sums.ownRow, 308);
    EXPECT_EQ(sums.ownEntrances, 38);
    EXPECT_EQ(sums.facilities, 93);
    EXPECT_EQ(sums.facilityX, 32 * 713);
    EXPECT_EQ(sums.facilityY, 32 * 672);
    EXPECT_EQ(sums.facilityHp, 5710);
    EXPECT_EQ(sums.entrances, 63);
    EXPECT_EQ(sums.entranceCol, 388);
    EXPECT_EQ(sums.entranceRow, 360);
    // Looks: 30 of L0, 11 of L1, 29 of L2, 12 of L3, 10 of L4, 1 of L5.
    EXPECT_EQ(sums.spriteX, 32 * (11 * 1 + 29 * 2 + 10 * 1 + 1 * 2));
    // Looks 3 to 5 sit in the second sprite row, 32 pixels down, so 12 + 10 + 1 = 23 facilities
    // add 32 each, or 736. All the looks together make 93, the facility count above.
    EXPECT_EQ(sums.spriteY, 32 * (12 + 10 + 1));
}

TEST_F(MissionTableTest, MapsRoadByRoad) {
    const int roads[37] = {92,  87,  95,  102, 20,  25, 42, 26, 96,  71,  88, 98,  94,
                           104, 65,  67,  89,  103, 93, 80, 57, 108, 67,  68, 103, 101,
                           94,  100, 100, 121, 121, 80, 98, 94, 106, 138, 98};
    // Mission 4 can be added up by hand: row 7 holds indices 105 to 115 (1210), and the 3 x 3
    // block at columns 11 to 13, rows 6 to 8 holds 306 + 351 + 396 = 1053, together 2263.
    const int indexSums[37] = {10039, 9820,  10674, 11333, 2263,  3650,  4389,  3134,  10778, 7952,
                               9989,  11164, 10547, 10568, 6804,  7504,  10185, 11424, 10416, 10006,
                               6384,  11736, 7494,  7616,  11587, 11114, 10506, 11452, 11205, 13727,
                               13957, 9317,  11014, 10562, 11914, 15503, 10928};
    for (int i = 0; i < 37; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(RoadCount(Mission(i)), roads[i]);
        EXPECT_EQ(RoadIndexSum(Mission(i)), indexSums[i]);
    }
}

TEST_F(MissionTableTest, EveryEntranceLeadsToEveryFacility) {
    for (int i = 0; i < 37; ++i) {
        SCOPED_TRACE(i);
        ExpectPlayable(Mission(i));
    }
}

// All entry cells are road cells except mission 27's (11, 0), ground beside
// the road end at (10, 0).
TEST_F(MissionTableTest, EntrancesOnRoadsButOne) {
    EXPECT_EQ(OffRoadEntrances(*table, 37), (std::vector<std::array<int, 3>>{{27, 11, 0}}));
    // Reachable lets the start cell be ground but steps to road cells only, so this neighbour is
    // what connects (11, 0) to the rest.
    EXPECT_EQ(Cell(Mission(27), 10, 0), kRoadCell);
    // at() throws if the wave is missing, which gtest reports as a failure, where [] would be
    // undefined.
    const Wave& sixth = Mission(27).waves.at(5);
    EXPECT_EQ(sixth.unitType, 0);
    EXPECT_EQ(sixth.level, 1);
    ASSERT_EQ(sixth.entrances.size(), 1u);
    EXPECT_EQ(sixth.entrances[0], (TilePoint{11, 0}));
}

TEST_F(MissionTableTest, PatrolOfTheBorderIsOneStraightRoad) {
    const Stage& m = Mission(4);
    EXPECT_EQ(m.name, "周辺警備");
    for (int col = 0; col < 11; ++col) EXPECT_EQ(Cell(m, col, 7), kRoadCell);
    for (int row = 6; row <= 8; ++row)
        for (int col = 11; col <= 13; ++col) EXPECT_EQ(Cell(m, col, row), kRoadCell);
    // The 11 + 9 cells above are known to be road, so an equal total proves that the other 205
    // cells are not.
    EXPECT_EQ(RoadCount(m), 11 + 9);
    ASSERT_EQ(m.facilities.size(), 2u);
    EXPECT_EQ(m.facilities[0].x, 13 * 32);
    EXPECT_EQ(m.facilities[0].y, 6 * 32);
    EXPECT_EQ(m.facilities[1].y, 8 * 32);
    EXPECT_EQ(m.entrances, (std::vector<TilePoint>{{0, 7}}));
}

TEST_F(MissionTableTest, TheSecretLaboratory) {
    const Stage& m = Mission(36);
    EXPECT_EQ(m.name, "極秘研究施設の防衛");
    EXPECT_EQ(m.music, "battle3.ogg");
    EXPECT_EQ(m.requiredRank, 10);
    EXPECT_EQ(m.reward, 2000);
    ASSERT_EQ(m.waves.size(), 15u);
    // Types 45 to 59 are the fourth grade's fifteen models, one a wave, at levels 1 to 15.
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(m.waves[i].unitType, 45 + i);
        EXPECT_EQ(m.waves[i].level, 1 + i);
        EXPECT_EQ(m.waves[i].count, 20);
    }
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(Mission(i).music, "battle1.ogg") << i;
        EXPECT_LT(Mission(i).waves.size(), 15u) << i;
    }
}

TEST_F(MissionTableTest, RowsInTableOrder) {
    struct Case {
        int index;
        const char* name;
        int rank;
        int reward;
        int tileset;
    };
    const Case cases[] = {
        {0, "山賊討伐依頼", 1, 100, 7},        {8, "砂漠の資源埋蔵施設", 3, 300, 15},
        {13, "都市襲撃を阻止せよ", 4, 800, 3}, {22, "吹雪の応援依頼", 6, 1200, 11},
        {30, "重要都市を守れ", 8, 1600, 13},   {35, "首都攻防戦", 9, 950, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Rows are read through GetMission here, while the other tests index the table directly.
        const Stage m = GetMission(*table, c.index);
        EXPECT_EQ(m.name, c.name);
        EXPECT_EQ(m.requiredRank, c.rank);
        EXPECT_EQ(m.reward, c.reward);
        EXPECT_EQ(m.tileset, c.tileset);
    }
    // Ranks never fall along the table.
    for (int i = 1; i < 37; ++i) EXPECT_GE(Mission(i).requiredRank, Mission(i - 1).requiredRank);
}

TEST_F(MissionTableTest, WaveEntrancesKeepTheirOrder) {
    const Stage& m = Mission(26);
    // (-1, -1) lies outside the map, so it cannot be mistaken for a real entry cell. It marks the
    // waves whose own list must be empty.
    const TilePoint none{-1, -1};
    const TilePoint expected[10] = {none,   {4, 0}, {0, 4}, none,   {4, 0},
                                    {0, 4}, none,   {4, 0}, {0, 4}, none};
    ASSERT_EQ(m.waves.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        if (expected[i] == none) {
            EXPECT_TRUE(m.waves[i].entrances.empty());
        } else {
            ASSERT_EQ(m.waves[i].entrances.size(), 1u);
            EXPECT_EQ(m.waves[i].entrances[0], expected[i]);
        }
        EXPECT_EQ(m.waves[i].count, 15);
    }
    EXPECT_EQ(m.entrances, (std::vector<TilePoint>{{14, 1}}));
}

}  // namespace
