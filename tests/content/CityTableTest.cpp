/*
 * Pins down the content of the city table: names, map markers, pictures, missions, goods, roads
 * and permits, each compared with a written-out expectation indexed by city number. A shared
 * fixture builds the city and mission tables once and the tests read them, while a test that has
 * to change something works on its own copy. The remaining tests exercise the functions that build
 * a city or a permit rule and the lookup of a city under a map position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/CityTable.h"
#include "content/MissionTable.h"

namespace {

// The tables live as long as the whole suite and are shared by its tests, so a change made by one
// test would leak into the next. Town therefore hands out const references only.
class CityTableTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, not before each one; TearDownTestSuite frees
    // both tables after the last.
    static void SetUpTestSuite() {
        table = new CityTable(BuildCityTable());
        missions = new MissionTable(BuildMissionTable());
    }
    static void TearDownTestSuite() {
        delete table;
        delete missions;
    }
    static const City& Town(int i) { return (*table)[i]; }
    static CityTable* table;
    static MissionTable* missions;
};
// Static members that are not inline need a definition outside the class, or the test does not
// link.
CityTable* CityTableTest::table = nullptr;
MissionTable* CityTableTest::missions = nullptr;

TEST_F(CityTableTest, NamesMarkersAndFacilities) {
    struct Case {
        const char* name;
        int mapX, mapY;
        bool store, office, guild, customs, needsClear;
        const char* townMusic;
    };
    // The five flags follow the order of the struct: store, office, guild, customs, needsClear.
    // The first city has neither store nor office, and the last has an office but no store, guild
    // or customs.
    const Case cases[11] = {
        {"ウラル", 100, 100, 0, 0, 1, 1, 0, "town1.mid"},
        {"マーレー", 150, 50, 1, 1, 1, 1, 0, "town1.mid"},
        {"パラナ", 200, 100, 1, 1, 1, 1, 0, "town2.mid"},
        {"アンガラ", 220, 160, 1, 1, 1, 1, 0, "town2.mid"},
        {"ザンベジ", 300, 250, 1, 1, 1, 1, 0, "town3.mid"},
        {"ボルガ", 250, 300, 1, 1, 1, 1, 0, "town3.mid"},
        {"アムール", 200, 360, 1, 1, 1, 1, 0, "town4.mid"},
        {"ブラマプトラ", 140, 290, 1, 1, 1, 1, 0, "town4.mid"},
        {"ジューバ", 350, 320, 1, 1, 1, 1, 0, "town5.mid"},
        {"リオグランデ", 430, 280, 1, 1, 1, 1, 1, "town5.mid"},
        {"ユーコン", 470, 130, 0, 1, 0, 0, 0, "town6.mid"},
    };
    ASSERT_EQ(table->size(), 11u);
    for (int i = 0; i < 11; ++i) {
        // Adds the city number to every failure message inside this loop pass.
        SCOPED_TRACE(i);
        const City& c = Town(i);
        EXPECT_EQ(c.name, cases[i].name);
        EXPECT_EQ(c.mapX, cases[i].mapX);
        EXPECT_EQ(c.mapY, cases[i].mapY);
        EXPECT_EQ(c.hasStore, cases[i].store);
        EXPECT_EQ(c.hasOffice, cases[i].office);
        EXPECT_EQ(c.hasGuild, cases[i].guild);
        EXPECT_EQ(c.hasCustoms, cases[i].customs);
        EXPECT_EQ(c.needsClear, cases[i].needsClear);
        EXPECT_EQ(c.townMusic, cases[i].townMusic);
        EXPECT_EQ(c.storeMusic, "store1.mid");
        EXPECT_EQ(c.guildMusic, "guild1.mid");
        EXPECT_EQ(c.officeMusic, "office1.mid");
        EXPECT_EQ(c.customsMusic, "customs1.mid");
        // A freshly built table shows no city on the map; showing them is left to whoever uses the
        // table.
        EXPECT_FALSE(c.shown);
    }
}

TEST_F(CityTableTest, BackgroundRegions) {
    // Each pair is the left and top of a 320 x 240 region in a picture. Several cities can have
    // the same pair, as cities 3 and 4 do with (320, 0).
    const int town[11][2] = {{0, 0},     {0, 0},     {0, 240}, {320, 0}, {320, 0},  {0, 240},
                             {320, 240}, {320, 240}, {0, 480}, {0, 480}, {320, 480}};
    const int facility[11][2] = {{0, 0},     {0, 0},     {320, 0},   {320, 0},
                                 {0, 240},   {0, 240},   {320, 240}, {320, 240},
                                 {320, 240}, {320, 240}, {320, 240}};
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        const City& c = Town(i);
        EXPECT_EQ(c.townRect, (ImageRect{town[i][0], town[i][1], 320, 240}));
        // All four facility pictures of a city use one and the same region.
        const ImageRect f{facility[i][0], facility[i][1], 320, 240};
        EXPECT_EQ(c.officeRect, f);
        EXPECT_EQ(c.storeRect, f);
        EXPECT_EQ(c.customsRect, f);
        EXPECT_EQ(c.guildRect, f);
    }
}

TEST_F(CityTableTest, MissionsAreCopiesInListingOrder) {
    // A mission may be listed in more than one city: 0 and 3 appear in both city 1 and city 2. The
    // numbers rise within each city, and that order is checked too.
    const std::vector<std::vector<int>> expected = {
        {},
        {0, 1, 2, 3},
        {0, 3, 4, 5, 6, 7},
        {4, 7, 8, 9, 10, 11},
        {9, 10, 12, 13, 14, 15},
        {14, 15, 16, 17, 18, 19},
        {17, 19, 20, 21, 22, 23},
        {20, 21, 24, 25, 26, 27},
        {24, 26, 28, 29, 30, 31},
        {28, 31, 32, 33, 34, 35},
        {36},
    };
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CityMissionNumbers(i), expected[i]);
        // Stops the test on a wrong count, as the loop below would otherwise index past the end of
        // the missions.
        ASSERT_EQ(Town(i).missions.size(), expected[i].size());
        for (size_t k = 0; k < expected[i].size(); ++k) {
            // The copy is compared with the mission table by its name, map and the sizes of its
            // lists, not wave by wave.
            const Stage& copy = Town(i).missions[k];
            const Stage& original = (*missions)[expected[i][k]];
            EXPECT_EQ(copy.name, original.name);
            EXPECT_EQ(copy.map, original.map);
            EXPECT_EQ(copy.waves.size(), original.waves.size());
            EXPECT_EQ(copy.facilities.size(), original.facilities.size());
        }
    }
}

TEST_F(CityTableTest, EveryTypeIsSoldInExactlyOneCity) {
    const std::vector<std::vector<int>> expected = {
        {},
        {0, 1, 2, 3, 4, 10, 11, 12},
        {5, 6, 7, 8, 9, 13, 14},
        {15, 16, 17, 18, 19, 25, 26, 27},
        {20, 21, 22, 23, 24, 28, 29},
        {30, 31, 32, 33, 34, 40, 41, 42},
        {35, 36, 37, 38, 39, 43, 44},
        {45, 46, 47, 48, 49},
        {50, 51, 52, 53, 54},
        {55, 56, 57, 58, 59},
        {},
    };
    // One counter for each of the 60 unit types. A type left out ends at 0 and one sold twice at
    // 2, and both fail the final loop.
    std::vector<int> sold(60, 0);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(Town(i).stock, expected[i]) << i;
        // The checked access throws on a type outside 0 to 59 instead of writing beyond the
        // counters.
        for (int type : Town(i).stock) ++sold.at(type);
    }
    for (int type = 0; type < 60; ++type) EXPECT_EQ(sold[type], 1) << type;
}

TEST_F(CityTableTest, Roads) {
    // Roads run both ways, so every link has its counterpart: city 4 lists 8 and city 8 lists 4.
    // City 7 leads only back to 6.
    const std::vector<std::vector<int>> expected = {
        {1}, {0, 2}, {1, 3}, {2, 4}, {3, 5, 8}, {4, 6}, {5, 7}, {6}, {4, 9}, {8, 10}, {9},
    };
    for (int i = 0; i < 11; ++i) EXPECT_EQ(Town(i).links, expected[i]) << i;
}

// ジューバ (8) lies on the road from ザンベジ (4), but ブラマプトラ (7) grants
// its permit; the permit to ユーコン asks for every unit type.
TEST_F(CityTableTest, PermitRules) {
    // Cities 0 to 8 each hold one permit that depends on rank. City i asks for rank i + 1 and
    // opens city i + 1, so city 7 asks for rank 8 and opens city 8.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(Town(i).permits.size(), 1u);
        const PermitRule& rule = Town(i).permits[0];
        EXPECT_EQ(rule.kind, 1);
        EXPECT_EQ(rule.rank, i + 1);
        EXPECT_EQ(rule.dest, i + 1);
        ASSERT_EQ(rule.refusal.size(), 2u);
        ASSERT_EQ(rule.grant.size(), 2u);
        EXPECT_EQ(rule.refusal[0], "まだ条件未達成ですね");
        EXPECT_EQ(rule.grant[0], "条件を達成したようですね");
        EXPECT_EQ(rule.grant[1], Town(i + 1).name + "への地図をお受け取りください");
    }
    EXPECT_EQ(Town(0).permits[0].refusal[1], "ランクが「見習い防衛者」になったら来てください");
    EXPECT_EQ(Town(7).permits[0].refusal[1], "ランクが「防衛の達人」になったら来てください");
    EXPECT_EQ(Town(7).permits[0].grant[1], "ジューバへの地図をお受け取りください");

    // Kind 2 is the condition of owning all units and kind 1 that of rank. Here no rank is
    // checked, only the kind, the destination and the lines.
    const PermitRule& last = Town(9).permits.at(0);
    EXPECT_EQ(last.kind, 2);
    EXPECT_EQ(last.dest, 10);
    EXPECT_EQ(last.refusal, (std::vector<std::string>{"まだ条件未達成ですね",
                                                      "全てのユニットを入手したらまた来てください"}));
    EXPECT_EQ(last.grant[1], "ユーコンへの地図をお受け取りください");
    EXPECT_TRUE(Town(10).permits.empty());
}

// The setters can be called in any order and repeatedly, and the last call wins. Each replaces the
// lines of the one before rather than appending, so both lists stay at two lines.
TEST(PermitRule, OperationsReplaceTheirLines) {
    PermitRule rule;
    EXPECT_EQ(rule.kind, -1);
    SetAllUnitsCondition(rule);
    SetRankCondition(rule, 10);
    // The rank condition has taken the place of the all-units one, in the kind as well as in the
    // text.
    EXPECT_EQ(rule.kind, 1);
    ASSERT_EQ(rule.refusal.size(), 2u);
    EXPECT_EQ(rule.refusal[1], "ランクが「マスターディフェンサー」になったら来てください");
    SetDestination(rule, 3);
    // City 0 is a valid destination, so 0 must not be taken for one that was never set.
    SetDestination(rule, 0);
    EXPECT_EQ(rule.grant, (std::vector<std::string>{"条件を達成したようですね",
                                                    "ウラルへの地図をお受け取りください"}));
}

TEST_F(CityTableTest, CityAtNeedsShownAndStrictlyInside) {
    // A table of its own, because the shown flags are changed below and the shared table has to
    // stay unshown for the other tests.
    CityTable map = BuildCityTable();
    EXPECT_EQ(CityAt(map, 108, 108), -1);  // not shown yet
    for (City& c : map) c.shown = true;
    EXPECT_EQ(CityAt(map, 108, 108), 0);
    // The marker of the city at (100, 100) covers 16 pixels each way and its border does not
    // count, so 101 to 115 hit while 100 and 116 miss.
    EXPECT_EQ(CityAt(map, 101, 101), 0);
    EXPECT_EQ(CityAt(map, 115, 115), 0);
    EXPECT_EQ(CityAt(map, 100, 108), -1);  // on the border
    EXPECT_EQ(CityAt(map, 116, 108), -1);
    EXPECT_EQ(CityAt(map, 108, 100), -1);
    EXPECT_EQ(CityAt(map, 108, 116), -1);
    EXPECT_EQ(CityAt(map, 471, 131), 10);
    EXPECT_EQ(CityAt(map, 0, 0), -1);
    // Hiding a city again removes it from the lookup, even at a position that has just hit.
    map[10].shown = false;
    EXPECT_EQ(CityAt(map, 471, 131), -1);
}

// Changes the copy at three depths, in a facility of a mission, the lines of a permit and the
// stock list, and then checks that the table still has its old values.
TEST_F(CityTableTest, GetCityIsADeepCopy) {
    City copy = GetCity(*table, 1);
    copy.missions[0].facilities[0].hp = 0;
    copy.permits[0].grant.clear();
    copy.stock.push_back(59);
    EXPECT_EQ(Town(1).missions[0].facilities[0].hp, 20);
    EXPECT_EQ(Town(1).permits[0].grant.size(), 2u);
    EXPECT_EQ(Town(1).stock.size(), 8u);
}

TEST(City, AddingSetsTheFacilityFlags) {
    City city;
    // A new city starts with a guild and nothing else; the other facilities appear when something
    // is added for them.
    EXPECT_TRUE(city.hasGuild);
    EXPECT_FALSE(city.hasStore || city.hasOffice || city.hasCustoms);
    AddStock(city, 3);
    AddMission(city, NewStage());
    EXPECT_TRUE(city.hasStore);
    EXPECT_TRUE(city.hasOffice);
    CityTable two(2);
    // The permit goes to city 1 alone, so only that city gains customs.
    AddPermit(two, 1, PermitRule{});
    // One call records the road in both cities, which is what keeps the links symmetric.
    AddLink(two, 0, 1);
    EXPECT_TRUE(two[1].hasCustoms);
    EXPECT_FALSE(two[0].hasCustoms);
    EXPECT_EQ(two[0].links, std::vector<int>{1});
    EXPECT_EQ(two[1].links, std::vector<int>{0});
}

}  // namespace
