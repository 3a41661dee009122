// The store: the limits of buying and selling, the lists of both screens,
// the unit panel's owned line, and a purchase and a sale played through the
// whole game.
#include <gtest/gtest.h>

#include "content/UnitTable.h"
#include "platform/headless/HeadlessStart.h"
#include "core/SceneId.h"
#include "screens/StoreMode.h"
#include "TownReplayKit.h"
#include "ui/ClickLatch.h"

using namespace townreplay;

namespace {

UnitType Priced(int typeIndex, int price) {
    UnitType unit;
    unit.typeIndex = typeIndex;
    unit.price = price;
    unit.name = "ブライラ";
    return unit;
}

// The store's buttons; row k of its list from 0 at the top.
std::string SellTab() { return PressAndWait("store.sell_tab"); }
std::string StoreBack() { return PressAndWait("store.back"); }
std::string Row(int k) { return PressAndWait("store.row" + std::to_string(k + 1)); }
std::string PointAtRow(int k) { return MoveAndWait(RowMiddle(facility_buttons::kStoreList, k)); }

// Pixels of a colour family in the figures column of the unit panel at (220, 215).
int PanelPixels(const Picture& shot, bool (*family)(uint32_t)) {
    return CountPixels(shot.pixels, {360, 230, 458, 400}, family);
}
bool Red(uint32_t p) { return (p >> 16 & 0xFF) >= 0xC0 && (p >> 8 & 0xFF) < 0x40 && (p & 0xFF) < 0x40; }
bool Blue(uint32_t p) { return (p & 0xFF) >= 0x80 && (p >> 16 & 0xFF) < 0x60; }

}  // namespace

TEST(StoreRules, BuyingNeedsThePriceAndStopsAt99) {
    struct Case {
        int money, stock;
        bool bought;
        int moneyAfter, stockAfter;
    };
    const Case cases[] = {
        {100, 0, true, 0, 1},      // exactly the price: leaves 0 G
        {99, 0, false, 99, 0},     // one G short
        {5000, 98, true, 4900, 99},
        {5000, 99, false, 5000, 99},  // the limit
    };
    for (const Case& c : cases) {
        GameState state = NewGameState();
        state.money = c.money;
        state.unitStock[7] = c.stock;
        EXPECT_EQ(BuyUnit(state, Priced(7, 100)), c.bought) << c.money << " G, " << c.stock;
        EXPECT_EQ(state.money, c.moneyAfter);
        EXPECT_EQ(state.unitStock[7], c.stockAfter);
    }
}

TEST(StoreRules, SellingPaysHalfAndIsCutAt9999999) {
    struct Case {
        int price, money, stock;
        bool sold;
        int moneyAfter, stockAfter;
    };
    const Case cases[] = {
        {100, 500, 1, true, 550, 0},  // the last one may be sold too
        {300, 0, 4, true, 150, 3},
        {101, 0, 1, true, 50, 0},     // half, rounded down
        {400, 9999999, 2, true, 9999999, 1},
        {400, 9999900, 2, true, 9999999, 1},
        {100, 500, 0, false, 500, 0},  // nothing to sell
    };
    for (const Case& c : cases) {
        GameState state = NewGameState();
        state.money = c.money;
        state.unitStock[40] = c.stock;
        EXPECT_EQ(SellUnit(state, Priced(40, c.price)), c.sold) << c.price << ", " << c.money;
        EXPECT_EQ(state.money, c.moneyAfter);
        EXPECT_EQ(state.unitStock[40], c.stockAfter);
    }
}

TEST(StoreRules, ListTextsAndTheSellList) {
    EXPECT_EQ(StoreItemText(Priced(0, 100), 100), "ブライラ 100G");
    EXPECT_EQ(StoreItemText(Priced(0, 100), SellingPrice(Priced(0, 100))), "ブライラ 50G");

    GameState state = NewGameState();
    state.unitStock[1] = 0;
    state.unitStock[59] = 2;
    state.unitStock[30] = 1;
    EXPECT_EQ(SellableTypes(state), (std::vector<int>{0, 30, 59}));
}

// The store screens in-process, in Murray (city 1), which stocks types
// 0, 1, 2, 3, 4, 10, 11, 12.
class StoreScreen : public ModeScreenTest<StoreMode> {
protected:
    StoreScreen() {
        state.sceneId = SCENE_STORE;
        state.cityIndex = 1;
    }
};

TEST_F(StoreScreen, At99FurtherPurchasesAreIgnored) {
    state.unitStock[0] = 98;
    state.money = 1000;
    const GameState result = Run(Row(0) + Row(0) + Row(0) + StoreBack());
    EXPECT_EQ(result.unitStock[0], 99);
    EXPECT_EQ(result.money, 900);
    EXPECT_EQ(result.sceneId, SCENE_TOWN);
}

TEST_F(StoreScreen, WithoutMoneyNothingIsBought) {
    state.money = 99;
    const GameState result = Run(Row(2) + Row(3));
    EXPECT_EQ(result.money, 99);
    EXPECT_EQ(result.unitStock[2], 0);
    EXPECT_EQ(result.unitStock[3], 0);
}

TEST_F(StoreScreen, SellingTheLastUnitOfATypeShiftsTheRowsUp) {
    state.unitStock[1] = 1;
    state.unitStock[2] = 3;
    // Rows: 0, 1, 2. Selling type 1 twice through row 1 sells type 1, then 2.
    const GameState result = Run(SellTab() + Row(1) + Row(1));
    EXPECT_EQ(result.unitStock[0], 5);
    EXPECT_EQ(result.unitStock[1], 0);
    EXPECT_EQ(result.unitStock[2], 2);
    EXPECT_EQ(result.money, 600);
}

TEST_F(StoreScreen, SellingEverythingLeavesAnEmptyListThatDoesNothing) {
    state.unitStock[1] = 1;
    state.unitStock[0] = 1;
    state.money = 9999999;
    const GameState result = Run(SellTab() + Row(0) + Row(0) + Row(0) + Row(1));
    EXPECT_EQ(result.unitStock[0], 0);
    EXPECT_EQ(result.unitStock[1], 0);
    EXPECT_EQ(result.money, 9999999);
}

TEST_F(StoreScreen, TheOwnedLineIsRedForZeroAndBlueOtherwise) {
    state.unitStock[2] = 4;
    Run(PointAtRow(3) + TakeShot("none.png") + PointAtRow(2) + TakeShot("four.png") + SellTab() +
        PointAtRow(6) + TakeShot("nothing.png"));
    const Picture none = ReadShot(folder / "none.png");
    const Picture four = ReadShot(folder / "four.png");
    EXPECT_GT(PanelPixels(none, Red), 10);
    EXPECT_EQ(PanelPixels(none, Blue), 0);
    EXPECT_GT(PanelPixels(four, Blue), 10);
    EXPECT_EQ(PanelPixels(four, Red), 0);
    // The panel frame at (220, 215), and none in the sell screen off the list.
    EXPECT_EQ(four.At(220, 215), 0xFFFFFFu);
    EXPECT_EQ(four.At(221, 216), 0x050505u);
    EXPECT_NE(ReadShot(folder / "nothing.png").At(221, 216), 0x050505u);
}

// Through the whole game: a save in Ural with the permit to Murray, loaded
// from the title; travel; two purchases and a sale; saved in Murray.
TEST(StoreReplay, APurchaseAndASaleShowInMoneyAndStock) {
    const fs::path folder = Scratch();
    GameState start = NewGameState();
    start.sceneId = SCENE_TOWN;
    start.townStep = 1;
    start.permit[1] = 1;
    start.visited[0] = 1;
    start.money = 1000;
    PutSave(folder, 1, start);

    const std::vector<UnitType> units = BuildUnitRows();
    const std::string script = "frames 2\n" + Continue() + Slot(1) + "frames 2\n" + TownButton("leave") +
                               TravelTo("murray") + DismissWelcome() + TownButton("store") + Row(2) + Row(2) +
                               SellTab() + Row(0) + TakeShot("sold.png") + StoreBack() +
                               TownButton("game_data") + Slot(2) + "quit\n";
    ASSERT_EQ(RunReplay(folder, script), 0);

    const GameState saved = SavedState(folder, 2);
    EXPECT_EQ(saved.cityIndex, 1);
    EXPECT_EQ(saved.visited[1], 1);
    EXPECT_EQ(saved.money, 1000 - 2 * units[2].price + units[0].price / 2);
    EXPECT_EQ(saved.unitStock[0], 4);
    EXPECT_EQ(saved.unitStock[1], 5);
    EXPECT_EQ(saved.unitStock[2], 2);
    EXPECT_EQ(saved.sceneId, SCENE_TOWN);
}
