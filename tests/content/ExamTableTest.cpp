/*
 * Builds the exam table once for the suite and compares it with expected figures from three sides:
 * columns row by row, sums over all ten exams, and the map of each exam by road count and
 * reachability. Later tests pin down single exams where the sums would not tell which row is
 * wrong. The tests read the shared table and leave it unchanged, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "MapChecks.h"
#include "content/ExamTable.h"

namespace {

class ExamTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { table = new ExamTable(BuildExamTable()); }
    static void TearDownTestSuite() { delete table; }
    // i counts from 0 to 9; the table is built before the first test and must exist when this is
    // called.
    static const ExamStage& Exam(int i) { return (*table)[i]; }
    static ExamTable* table;
};
ExamTable* ExamTableTest::table = nullptr;

TEST_F(ExamTableTest, RowsNamedAfterTheRankTheyGrant) {
    const char* names[10] = {
        "見習い防衛者", "初級防衛者",     "半人前防衛者", "中級防衛者",   "一人前防衛者",
        "上級防衛者",   "ベテラン防衛者", "防衛の達人",   "防衛者の英雄", "マスターディフェンサー"};
    const int fees[10] = {0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500};
    const int tilesets[10] = {1, 7, 2, 15, 4, 4, 8, 4, 5, 14};
    ASSERT_EQ(table->size(), 10u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Exam(i).name, names[i]);
        EXPECT_EQ(Exam(i).requiredRank, i);
        EXPECT_EQ(Exam(i).fee, fees[i]);
        EXPECT_EQ(Exam(i).reward, 0);
        EXPECT_EQ(Exam(i).music, "battle2.ogg");
        EXPECT_EQ(Exam(i).tileset, tilesets[i]);
    }
}

TEST_F(ExamTableTest, ColumnSums) {
    StageSums sums;
    for (const ExamStage& e : *table) sums.Add(e);
    EXPECT_EQ(sums.waves, 100);
    EXPECT_EQ(sums.waveType, 2500);
    EXPECT_EQ(sums.waveLevel, 820);
    EXPECT_EQ(sums.waveCount, 1400);
    EXPECT_EQ(sums.ownCol, 171);
    EXPECT_EQ(sums.ownRow, 141);
    EXPECT_EQ(sums.ownEntrances, 21);
    EXPECT_EQ(sums.facilities, 20);
    // Positions are in pixels and tiles are 32 wide, so the facilities' columns add up to 165.
    EXPECT_EQ(sums.facilityX, 32 * 165);
    EXPECT_EQ(sums.facilityY, 32 * 152);
    EXPECT_EQ(sums.facilityHp, 1110);
    EXPECT_EQ(sums.spriteX + sums.spriteY, 2 * 32);  // the last two exams use look L1
    EXPECT_EQ(sums.entrances, 16);
    EXPECT_EQ(sums.entranceCol, 102);
    EXPECT_EQ(sums.entranceRow, 100);
}

TEST_F(ExamTableTest, MapsRoadByRoad) {
    // The count alone misses a road cell that moved: one step to the right leaves exam 0 at 59
    // roads but raises its index sum from 4474 to 4475.
    const int roads[10] = {59, 60, 97, 105, 83, 51, 90, 55, 63, 40};
    const int indexSums[10] = {4474, 9174, 10619, 12705, 9296, 5712, 10077, 6458, 7286, 4515};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(RoadCount(Exam(i)), roads[i]);
        EXPECT_EQ(RoadIndexSum(Exam(i)), indexSums[i]);
    }
}

TEST_F(ExamTableTest, EveryEntranceLeadsToEveryFacility) {
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // An ASSERT that fails inside the helper leaves the helper only, so the loop goes on to
        // the next exam.
        ExpectPlayable(Exam(i));
    }
}

// All entry cells are road cells except exam 8's (14, 11), ground beside a
// road end.
TEST_F(ExamTableTest, EntrancesOnRoadsButOne) {
    EXPECT_EQ(OffRoadEntrances(*table, 10), (std::vector<std::array<int, 3>>{{8, 14, 11}}));
}

TEST_F(ExamTableTest, FirstExamIsFreeWithABlockOfFour) {
    const ExamStage& e = Exam(0);
    EXPECT_EQ(e.fee, 0);
    ASSERT_EQ(e.facilities.size(), 4u);
    // Column and row in tiles, in stored order: {12, 9} stands at pixel (384, 288).
    const int cells[4][2] = {{11, 8}, {12, 8}, {11, 9}, {12, 9}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(e.facilities[i].x, 32 * cells[i][0]);
        EXPECT_EQ(e.facilities[i].y, 32 * cells[i][1]);
        EXPECT_EQ(e.facilities[i].maxHp, 20);
    }
    for (const Wave& w : e.waves) EXPECT_EQ(w.level, 1);
}

TEST_F(ExamTableTest, VeteranExamMixesWeakAndStrongFacilities) {
    const ExamStage& e = Exam(6);
    ASSERT_EQ(e.facilities.size(), 3u);
    EXPECT_EQ(e.facilities[0].maxHp, 20);
    EXPECT_EQ(e.facilities[1].maxHp, 80);
    EXPECT_EQ(e.facilities[2].maxHp, 80);
}

TEST_F(ExamTableTest, LastExamHasFifteenWaves) {
    const ExamStage& e = Exam(9);
    ASSERT_EQ(e.waves.size(), 15u);
    for (int i = 0; i < 15; ++i) {
        // Types 30 to 44 are the fifteen models of the third grade; their levels climb from 6 to
        // 20.
        EXPECT_EQ(e.waves[i].unitType, 30 + i);
        EXPECT_EQ(e.waves[i].level, 6 + i);
        EXPECT_EQ(e.waves[i].count, 10);
        EXPECT_TRUE(e.waves[i].entrances.empty());
    }
    for (int i = 0; i < 9; ++i) EXPECT_LT(Exam(i).waves.size(), 15u);
    EXPECT_EQ(e.entrances, (std::vector<TilePoint>{{0, 7}, {7, 0}, {7, 14}}));
}

TEST_F(ExamTableTest, SeventhExamStartsWithItsOwnEntrances) {
    // Counted from zero, so this is the row with the fee 3500. Own entrances are set wave by wave:
    // waves 0, 1 and 9 have them, wave 2 has none.
    const ExamStage& e = Exam(7);
    ASSERT_EQ(e.waves.size(), 10u);
    ASSERT_EQ(e.waves[0].entrances.size(), 1u);
    EXPECT_EQ(e.waves[0].entrances[0], (TilePoint{1, 14}));
    EXPECT_EQ(e.waves[1].entrances[0], (TilePoint{14, 13}));
    EXPECT_TRUE(e.waves[2].entrances.empty());
    EXPECT_EQ(e.waves[9].entrances[0], (TilePoint{1, 14}));
}

}  // namespace
