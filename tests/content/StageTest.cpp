/*
 * Checks the stage building functions on plain values: a new stage's defaults, the limit on
 * facilities, the reset of a wave and the unpacking of the map rows. Stages, waves and facilities
 * are filled by free functions that change the object passed in. Each test builds its own stage or
 * wave, so no state passes between them.
 */
#include <gtest/gtest.h>

#include "content/Stage.h"

namespace {

TEST(Stage, NewStageDefaults) {
    const Stage stage = NewStage();
    EXPECT_EQ(stage.music, "battle1.ogg");
    EXPECT_EQ(stage.name, "");
    EXPECT_TRUE(stage.waves.empty());
    EXPECT_TRUE(stage.entrances.empty());
    EXPECT_TRUE(stage.facilities.empty());
}

TEST(Stage, AFifthFacilityIsIgnored) {
    Stage stage = NewStage();
    for (int i = 0; i < 4; ++i) AddFacility(stage, MakeFacility(i, 0, 20 + i, 0));
    // The four kept facilities have 20 to 23 HP, so 23 in the last slot shows that this one with
    // 99 was dropped and did not replace it.
    AddFacility(stage, MakeFacility(9, 9, 99, 5));
    ASSERT_EQ(stage.facilities.size(), 4u);
    EXPECT_EQ(stage.facilities[3].maxHp, 23);
}

TEST(Stage, FacilityLooksPickTheSprite) {
    // Sprites lie three to a row in 32 pixel steps: look 5 gives x = 5 % 3 * 32 = 64 and y = 5 / 3
    // * 32 = 32.
    const int expected[6][2] = {{0, 0}, {32, 0}, {64, 0}, {0, 32}, {32, 32}, {64, 32}};
    for (int look = 0; look < 6; ++look) {
        const Facility f = MakeFacility(3, 7, 40, look);
        EXPECT_EQ(f.spriteX, expected[look][0]);
        EXPECT_EQ(f.spriteY, expected[look][1]);
        EXPECT_EQ(f.x, 96);
        EXPECT_EQ(f.y, 224);
        EXPECT_EQ(f.hp, 40);
    }
}

TEST(Stage, SetWaveEmptiesTheOwnEntryList) {
    Wave wave;
    // Gives SetWave an entry to clear; on a fresh wave the check for emptiness would prove
    // nothing.
    AddWaveEntrance(wave, 1, 14);
    SetWave(wave, 6, 4, 10);
    EXPECT_TRUE(wave.entrances.empty());
    EXPECT_EQ(wave.unitType, 6);
    EXPECT_EQ(wave.level, 4);
    EXPECT_EQ(wave.count, 10);
}

TEST(Stage, CopiesAreDeep) {
    Stage stage = NewStage();
    AddFacility(stage, MakeFacility(1, 1, 50, 0));
    Wave wave;
    SetWave(wave, 0, 1, 10);
    AddWaveEntrance(wave, 0, 3);
    AddWave(stage, wave);
    wave.entrances.clear();  // the stage keeps its own copy

    Stage copy = stage;
    copy.facilities[0].hp = 0;
    copy.waves[0].entrances[0].col = 14;
    EXPECT_EQ(stage.facilities[0].hp, 50);
    EXPECT_EQ(stage.waves[0].entrances[0], (TilePoint{0, 3}));
}

TEST(Stage, MapRowsAndGridAreRowMajor) {
    const char* rows[15] = {
        "011111111111111", "111111111111111", "111111111111111", "111111111111111",
        "111111111111111", "111111111111111", "111111111111111", "111111111111111",
        "111111111111111", "111111111111111", "111111111111111", "111111111111111",
        "111111111111111", "111111111111111", "111111111111110",
    };
    rows[2] = "111101111111111";  // road at (4, 2)
    Stage stage = NewStage();
    SetMapRows(stage, rows);
    EXPECT_EQ(stage.map[0], 0);
    EXPECT_EQ(stage.map[2 * 15 + 4], 0);
    EXPECT_EQ(stage.map[224], 0);
    // Index 62 is the road's cell with row and column exchanged; it must stay 1, or the map was
    // stored by columns.
    EXPECT_EQ(stage.map[4 * 15 + 2], 1);
}

}  // namespace
