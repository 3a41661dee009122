// The player's commands: choosing, placing, selecting, recalling, upgrading,
// marking and cancelling.
#include <gtest/gtest.h>

#include "BattleTestKit.h"

using namespace battletest;

namespace {

// Ground everywhere but the road along row 7.
BattleSim CorridorSim(const GameState& state) {
    return MakeSim(MakeStage(CorridorMap(), {MakeFacility(14, 7, 50, 0)}), state);
}

// Centre pixel of a 32-pixel cell, for either axis: cell 4 gives 32 * 4 + 16 = 144.
int Pixel(int cell) { return 32 * cell + 16; }

TEST(Placement, SetUpTakesSlotsStockAndResourcesFromTheState) {
    GameState state = MakeState({kBraira, kMesa});
    state.sortie[2] = 75;  // not a unit type
    state.rank = 3;
    state.unitStock[kMesa] = 4;
    BattleSim sim = CorridorSim(state);
    // The base of 60 plus 120 that comes with rank 3.
    EXPECT_EQ(sim.resources, 60 + 120);
    EXPECT_EQ(sim.slots[0].owned, 99);
    EXPECT_EQ(sim.slots[1].owned, 4);
    // An invalid type in the sortie leaves a slot with nothing owned, so it can never be chosen.
    EXPECT_EQ(sim.slots[2].owned, 0);
    EXPECT_EQ(sim.slots[3].typeIndex, -1);
    EXPECT_FALSE(sim.ChooseType(75));
}

TEST(Placement, ResourcesFromAHugeBaseStayAtTheTopOfIntThroughARecall) {
    GameState state = MakeState({kBraira}, INT32_MAX);
    // The rank bonus on top of INT32_MAX would overflow, so the sum has to be clamped instead of
    // wrapping to a negative amount.
    state.rank = 10;
    BattleSim sim = CorridorSim(state);
    EXPECT_EQ(sim.resources, INT32_MAX);
    ASSERT_TRUE(sim.ChooseType(kBraira));
    ASSERT_TRUE(sim.ClickPlacement(Pixel(4), Pixel(4)));
    EXPECT_EQ(sim.resources, INT32_MAX - 10);
    // One below the top, so that adding the refund of 8 passes the limit and has to be clamped as
    // well.
    sim.resources = INT32_MAX - 1;
    ASSERT_TRUE(sim.SelectUnitAt(4, 4));
    ASSERT_TRUE(sim.RecallSelected());  // a refund of 8
    EXPECT_EQ(sim.resources, INT32_MAX);
}

TEST(Placement, ChoosingNeedsStockAndResources) {
    GameState state = MakeState({kBraira, Type(0, 3)}, 20);  // 10 and 25 resources
    state.unitStock[kBraira] = 0;
    BattleSim sim = CorridorSim(state);
    EXPECT_FALSE(sim.ChooseType(kBraira));      // none owned
    EXPECT_FALSE(sim.ChooseType(Type(0, 3)));   // 25 > 20
    EXPECT_EQ(sim.panelMode, PANEL_IDLE);
    // Exactly the price is enough: the check refuses only when the cost exceeds the resources.
    sim.resources = 25;
    EXPECT_TRUE(sim.ChooseType(Type(0, 3)));
    EXPECT_EQ(sim.panelMode, PANEL_PLACING);
    EXPECT_EQ(sim.chosenType, Type(0, 3));
}

TEST(Placement, ClicksThatPlaceNothingStayInPlacingMode) {
    BattleSim sim = CorridorSim(MakeState({kBraira}));
    ASSERT_TRUE(sim.ChooseType(kBraira));
    EXPECT_FALSE(sim.ClickPlacement(Pixel(3), Pixel(7)));  // road
    EXPECT_FALSE(sim.ClickPlacement(0, Pixel(3)));         // pixel column 0
    EXPECT_FALSE(sim.ClickPlacement(Pixel(3), 0));         // pixel row 0
    // The field is 15 * 32 = 480 pixels wide, so x = 500 is already beyond it.
    EXPECT_FALSE(sim.ClickPlacement(500, Pixel(3)));       // the panel
    EXPECT_TRUE(sim.ClickPlacement(Pixel(3), Pixel(3)));
    // The pixel (117, 107) still falls in cell (3, 3), which spans 96 to 127 on both axes, so an
    // off-centre click meets the unit placed just before.
    EXPECT_FALSE(sim.ClickPlacement(Pixel(3) + 5, Pixel(3) - 5));  // occupied
    EXPECT_EQ(sim.panelMode, PANEL_PLACING);
    // Only the one successful click was charged: 60 - 10 = 50. The refused ones cost nothing.
    EXPECT_EQ(sim.resources, 50);
    EXPECT_EQ(sim.slots[0].placed, 1);
    EXPECT_EQ(CountPlaced(sim.roster), 1);
    // The pixel (1, 1) is inside the field: cell (0, 0).
    EXPECT_TRUE(sim.ClickPlacement(1, 1));
}

// Placing mode ends by itself once another unit of the chosen type can no longer be produced. The
// first half runs out of stock, the second out of resources.
TEST(Placement, PlacingTheLastOneOrTheLastAffordableOneEndsPlacing) {
    GameState state = MakeState({kBraira, kDortmund});
    state.unitStock[kBraira] = 1;
    BattleSim sim = CorridorSim(state);
    ASSERT_TRUE(sim.ChooseType(kBraira));
    EXPECT_TRUE(sim.ClickPlacement(Pixel(1), Pixel(1)));
    EXPECT_EQ(sim.panelMode, PANEL_IDLE);
    EXPECT_EQ(sim.chosenType, -1);

    // Two Dortmunds at 10 each: after the first, 10 are left and the mode goes on; after the
    // second, nothing is left and it ends.
    sim.resources = 20;
    ASSERT_TRUE(sim.ChooseType(kDortmund));
    EXPECT_TRUE(sim.ClickPlacement(Pixel(2), Pixel(1)));
    EXPECT_EQ(sim.panelMode, PANEL_PLACING);
    EXPECT_TRUE(sim.ClickPlacement(Pixel(3), Pixel(1)));
    EXPECT_EQ(sim.resources, 0);
    EXPECT_EQ(sim.panelMode, PANEL_IDLE);
}

// Place is called directly because it checks neither price nor stock: a hundred Brairas would cost
// 1000, far more than the starting 60, and one more than the 99 owned. Rows 0 to 5 take 90 units
// and row 6 the last ten.
TEST(Placement, AHundredUnitsFillEverySlot) {
    BattleSim sim = CorridorSim(MakeState({kBraira}));
    int placed = 0;
    for (int row = 0; row < 15 && placed < 100; ++row) {
        if (row == 7) continue;
        for (int col = 0; col < 15 && placed < 100; ++col, ++placed)
            ASSERT_TRUE(sim.Place(Pixel(col), Pixel(row), kBraira));
    }
    // The cell (14, 14) is still free ground, so the refusal can only come from the limit of a
    // hundred units.
    EXPECT_FALSE(sim.Place(Pixel(14), Pixel(14), kBraira));
    // Plenty of resources, so that a shortage cannot be the reason for the refusal below.
    sim.resources = 1000;
    EXPECT_FALSE(sim.CanProduce(kBraira));
}

// The refund is a share of everything spent on the unit, its price and its upgrades together. The
// share depends on the type: 0.8 for kBraira, 1.0 for kSargodha.
TEST(Placement, RecallRefundsTheSpentShare) {
    struct Case {
        int type;
        int upgrades;
        int refund;
    };
    const Case cases[] = {
        {kBraira, 0, 8},     // 10 * 0.8
        {kSargodha, 0, 10},  // 10 * 1.0
        {kBraira, 1, 12},    // (10 + 5) * 0.8
        {kBraira, 2, 20},    // (10 + 5 + 10) * 0.8
    };
    for (const Case& c : cases) {
        BattleSim sim = CorridorSim(MakeState({c.type}, 100));
        EventLog log;
        sim.listener = &log;
        ASSERT_TRUE(sim.ChooseType(c.type));
        ASSERT_TRUE(sim.ClickPlacement(Pixel(4), Pixel(4)));
        ASSERT_TRUE(sim.SelectUnitAt(4, 4));
        // For a unit costing 10, the first upgrade takes 1 * 10 / 2 = 5 and the second 2 * 10 / 2
        // = 10.
        for (int i = 0; i < c.upgrades; ++i) ASSERT_TRUE(sim.UpgradeSelected());
        // Read after the purchases, so that the difference below is the refund alone.
        const int before = sim.resources;
        EXPECT_EQ(sim.RecallRefund(sim.selectedUnit), c.refund);
        ASSERT_TRUE(sim.RecallSelected());
        EXPECT_EQ(sim.resources - before, c.refund);
        EXPECT_EQ(sim.panelMode, PANEL_IDLE);
        EXPECT_EQ(sim.selectedUnit, -1);
        EXPECT_EQ(sim.slots[0].placed, 0);
        // The event carries the resources after the refund, so the refund has to be added before
        // the listener is told.
        EXPECT_EQ(log.lines.back(), "recall 4,4 resources " + std::to_string(sim.resources));
    }
}

TEST(Placement, ARecalledUnitCanBePlacedAgain) {
    GameState state = MakeState({kBraira});
    state.unitStock[kBraira] = 1;
    BattleSim sim = CorridorSim(state);
    ASSERT_TRUE(sim.ChooseType(kBraira));
    ASSERT_TRUE(sim.ClickPlacement(Pixel(4), Pixel(4)));
    // The only owned unit stands on the field, so no more can be produced until the recall brings
    // the placed count back down.
    EXPECT_FALSE(sim.CanProduce(kBraira));
    ASSERT_TRUE(sim.SelectUnitAt(4, 4));
    ASSERT_TRUE(sim.RecallSelected());
    EXPECT_TRUE(sim.ChooseType(kBraira));
}

TEST(Placement, UpgradesCostHalfTheLevelTimesTheCostAndStopAtTwenty) {
    BattleSim sim = CorridorSim(MakeState({Type(0, 1)}, 1000));  // cost 15
    EventLog log;
    sim.listener = &log;
    ASSERT_TRUE(sim.ChooseType(Type(0, 1)));
    ASSERT_TRUE(sim.ClickPlacement(Pixel(4), Pixel(4)));
    ASSERT_TRUE(sim.SelectUnitAt(4, 4));
    Unit& unit = *sim.roster.units[sim.selectedUnit];
    EXPECT_EQ(sim.UpgradeCost(sim.selectedUnit), 7);  // 1 * 15 / 2
    // Setting the level directly skips eighteen paid upgrades, so upgradeSpent is still 0 and
    // later shows just the last one.
    unit.level = 19;
    sim.resources = 141;
    // Integer division drops the half: 19 * 15 / 2 = 285 / 2 = 142.
    EXPECT_EQ(sim.UpgradeCost(sim.selectedUnit), 142);
    EXPECT_FALSE(sim.UpgradeSelected());  // one short
    sim.resources = 142;
    EXPECT_TRUE(sim.UpgradeSelected());
    EXPECT_EQ(unit.level, 20);
    EXPECT_EQ(unit.upgradeSpent, 142);
    EXPECT_EQ(sim.resources, 0);
    EXPECT_EQ(sim.panelMode, PANEL_UNIT_SELECTED);
    EXPECT_EQ(log.lines.back(), "upgrade 4,4 level 20 resources 0");
    // With resources to spare, only the level limit can refuse the next upgrade.
    sim.resources = 10000;
    EXPECT_FALSE(sim.UpgradeSelected());
    EXPECT_EQ(unit.level, 20);
}

TEST(Placement, TwoSortieSlotsOfOneTypeCountOnTheFirst) {
    GameState state = MakeState({kDortmund, kBraira, kDortmund});
    BattleSim sim = CorridorSim(state);
    EXPECT_EQ(sim.SlotOf(kDortmund), 0);
    // A type that is not in the sortie also gives slot 0, so the result does not prove that the
    // type was brought along.
    EXPECT_EQ(sim.SlotOf(kMesa), 0);
    ASSERT_TRUE(sim.ChooseType(kDortmund));
    ASSERT_TRUE(sim.ClickPlacement(Pixel(4), Pixel(4)));
    EXPECT_EQ(sim.slots[0].placed, 1);
    EXPECT_EQ(sim.slots[2].placed, 0);
}

TEST(Placement, MarkingNeedsTheClickStrictlyInsideAnEnemy) {
    BattleSim sim = CorridorSim(MakeState());
    AddEnemy(sim, kBraira, 3, 7);
    AddEnemy(sim, kBraira, 3, 7);  // on top of the first
    // An enemy on column 3 starts at x = 3 * 32 = 96, and y = 240 is the middle of row 7. The edge
    // itself does not count, so 97 is the first x that hits.
    EXPECT_FALSE(sim.ClickMark(96, 240));  // on the left edge
    EXPECT_TRUE(sim.ClickMark(97, 240));
    // Where enemies overlap, the one that comes first in the roster takes the mark, and only that
    // one.
    EXPECT_TRUE(sim.roster.enemies[0].marked);
    EXPECT_FALSE(sim.roster.enemies[1].marked);
    EXPECT_EQ(sim.panelMode, PANEL_ENEMY_MARKED);
    // A click anywhere else clears the mark, also one on the panel.
    EXPECT_FALSE(sim.ClickMark(600, 100));
    EXPECT_FALSE(sim.roster.enemies[0].marked);
}

TEST(Placement, RightClickCancelsEachMode) {
    BattleSim sim = CorridorSim(MakeState({kBraira}));
    ASSERT_TRUE(sim.ChooseType(kBraira));
    sim.Cancel(PANEL_PLACING);
    EXPECT_EQ(sim.panelMode, PANEL_IDLE);
    EXPECT_EQ(sim.chosenType, -1);

    // Placed directly, without choosing a type first, so the panel is idle when the unit is
    // selected.
    sim.Place(Pixel(1), Pixel(1), kBraira);
    ASSERT_TRUE(sim.SelectUnitAt(1, 1));
    sim.Cancel(PANEL_UNIT_SELECTED);
    EXPECT_EQ(sim.panelMode, PANEL_IDLE);
    EXPECT_EQ(sim.selectedUnit, -1);

    AddEnemy(sim, kBraira, 3, 7);
    ASSERT_TRUE(sim.ClickMark(100, 240));
    sim.Cancel(PANEL_ENEMY_MARKED);
    EXPECT_EQ(sim.panelMode, PANEL_IDLE);
    EXPECT_FALSE(sim.roster.enemies[0].marked);
}

}  // namespace
