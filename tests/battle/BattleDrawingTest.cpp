// Drawing of the battle's objects: HP bars, and the random draws of the
// shaking held units, which happen only when a frame is drawn.
#include <gtest/gtest.h>

#include "BattleTestKit.h"
#include "battle/BattleDrawing.h"
#include "battle/Shaking.h"
#include "platform/render/Framebuffer.h"
#include "platform/headless/HeadlessStart.h"
#include "platform/Platform.h"
#include "core/Random.h"

using namespace battletest;

namespace {

class BattleDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        StartHeadlessPlatform("");
        SetDrawTarget(BACK);
    }
    void TearDown() override { StopHeadlessPlatform(); }
    static uint32_t Pixel(int x, int y) { return framebuffer::ReadPixel(BACK, x, y); }
};

TEST_F(BattleDrawing, FacilityAndEnemyHpBars) {
    BattleSim sim = MakeSim(MakeStage(OpenMap(), {MakeFacility(2, 2, 80, 0)}));
    sim.roster.facilities[0]->hp = 40;
    Unit& enemy = AddEnemy(sim, kBraira, 6, 6);  // 40 HP: bar 5 high
    enemy.hp = 20;
    ClearDrawTarget();
    DrawBattleObjects(BattleArt(), sim);
    // Facility: bar of 80 / 8 = 10 pixels at the bottom of its 32 x 32 cell,
    // filled (32 - 2) * 40 / 80 = 15 pixels in green.
    EXPECT_EQ(Pixel(64, 95), 0xFFFFFFu);
    EXPECT_EQ(Pixel(64, 86), 0xFFFFFFu);
    EXPECT_EQ(Pixel(66, 90), 0x00FF00u);
    EXPECT_EQ(Pixel(79, 90), 0x00FF00u);
    EXPECT_EQ(Pixel(81, 90), 0xFF0000u);
    // Enemy: white frame from y + 28 - 5, blue for 20 * 30 / 40 = 15 pixels.
    EXPECT_EQ(Pixel(192, 192 + 23), 0xFFFFFFu);
    EXPECT_EQ(Pixel(194, 192 + 26), 0x0000FFu);
    EXPECT_EQ(Pixel(207, 192 + 26), 0x0000FFu);
    EXPECT_EQ(Pixel(209, 192 + 26), 0xFF0000u);
}

TEST_F(BattleDrawing, HeldUnitsAndEnemiesShakeWithTwoDrawsEach) {
    BattleSim sim = MakeSim(MakeStage(OpenMap(), {MakeFacility(2, 2, 80, 0)}));
    AddUnit(sim, kBraira, 4, 4).holdTicks = 1;
    AddUnit(sim, kBraira, 5, 4);
    AddEnemy(sim, kBraira, 13, 13).holdTicks = 3;  // out of every unit's range
    AddEnemy(sim, kBraira, 14, 13);
    SeedRandom(77);
    DrawBattleObjects(BattleArt(), sim);
    const int after = NextRandom();
    SeedRandom(77);
    for (int i = 0; i < 4; ++i) NextRandom();
    EXPECT_EQ(after, NextRandom());

    // Ticks without frames draw nothing for the shaking (nobody is in range,
    // so no shot ids are drawn either).
    SeedRandom(77);
    for (int i = 0; i < 5; ++i) Tick(sim);
    EXPECT_TRUE(sim.roster.units[0]->holdTicks == 0);
    SeedRandom(77);
    const int untouched = NextRandom();
    SeedRandom(77);
    for (int i = 0; i < 5; ++i) Tick(sim);
    EXPECT_EQ(NextRandom(), untouched);
}

// A copy of the battle played without drawing (the autoplayer's trials)
// rolls the shakes alone: the generator must end where drawing leaves it.
TEST_F(BattleDrawing, RollingTheShakesDrawsWhatDrawingDraws) {
    BattleSim sim = MakeSim(MakeStage(OpenMap(), {MakeFacility(2, 2, 80, 0)}));
    AddUnit(sim, kBraira, 4, 4);
    AddUnit(sim, kBraira, 5, 4).holdTicks = 2;
    AddEnemy(sim, kBraira, 13, 13);
    AddEnemy(sim, kBraira, 14, 13).holdTicks = 1;
    SeedRandom(91);
    DrawBattleObjects(BattleArt(), sim);
    const uint32_t drawn = RandomState();

    SeedRandom(91);
    const FrameShakes shakes = RollShakes(sim.roster);
    EXPECT_EQ(RandomState(), drawn);
    EXPECT_EQ(shakes.units[0].x, 0);  // not held: still
    EXPECT_EQ(shakes.units[0].y, 0);
    ASSERT_EQ(shakes.enemies.size(), 2u);
    EXPECT_EQ(shakes.enemies[0].x, 0);
    EXPECT_EQ(shakes.enemies[0].y, 0);
    for (const Shake& s : {shakes.units[1], shakes.enemies[1]}) {
        EXPECT_GE(s.x, -5);
        EXPECT_LT(s.x, 5);
        EXPECT_GE(s.y, -5);
        EXPECT_LT(s.y, 5);
    }
}

}  // namespace

// Enemies are drawn from their own sheets, the player's units from the unit
// sheets; a data folder without the enemies' sheets draws both from the unit
// sheets, facing by facing.
TEST_F(BattleDrawing, EnemiesWearTheirOwnSheetsOrFallBackToTheUnitSheets) {
    BattleSim sim = MakeSim(MakeStage(OpenMap(), {MakeFacility(2, 2, 80, 0)}));
    AddUnit(sim, kBraira, 4, 4);
    Unit& enemy = AddEnemy(sim, kBraira, 13, 13);
    auto solid = [](unsigned colour) {
        const int image = MakeOffscreenImage(160, 384);
        SetDrawTarget(image);
        DrawRectangle(0, 0, 160, 384, colour, 1);
        SetDrawTarget(BACK);
        return image;
    };
    const unsigned unitColours[kFacingCount] = {0x102030, 0x203040, 0x304050, 0x405060};
    const unsigned enemyColours[kFacingCount] = {0x600000, 0x700000, 0x800000, 0x900000};
    BattleArt art;
    for (int f = 0; f < kFacingCount; ++f) {
        art.facingSheets[f] = ImageHandle(solid(unitColours[f]));
        art.enemySheets[f] = ImageHandle(solid(enemyColours[f]));
    }
    for (int f = 0; f < kFacingCount; ++f) {
        SCOPED_TRACE(f);
        enemy.facing = f;
        ClearDrawTarget();
        DrawBattleObjects(art, sim);
        EXPECT_EQ(Pixel(4 * 32 + 16, 4 * 32 + 10), unitColours[0]);
        EXPECT_EQ(Pixel(13 * 32 + 16, 13 * 32 + 10), enemyColours[f]);
    }
    for (ImageHandle& sheet : art.enemySheets) sheet = ImageHandle();
    for (int f = 0; f < kFacingCount; ++f) {
        SCOPED_TRACE(f);
        enemy.facing = f;
        ClearDrawTarget();
        DrawBattleObjects(art, sim);
        EXPECT_EQ(Pixel(13 * 32 + 16, 13 * 32 + 10), unitColours[f]);
    }
}
