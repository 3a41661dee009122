// The store (scene 3): buy the unit types the city stocks, sell any owned
// type at half the price. Two screens switched by two tab buttons.
#pragma once

#include <string>
#include <vector>

#include "platform/Handles.h"
#include "content/UnitType.h"
#include "core/GameState.h"

// storeStep values.
constexpr int kStoreStart = 0;
constexpr int kStoreBuy = 1;
constexpr int kStoreSell = 2;
constexpr int kStoreLeave = 3;

// A sale brings half the price, rounded down.
inline int SellingPrice(const UnitType& unit) { return unit.price / 2; }

// Buys one unit of unit.typeIndex: refused (false, nothing changes) when the
// player already holds 99 or more or cannot pay the price.
bool BuyUnit(GameState& state, const UnitType& unit);
// Sells one unit of unit.typeIndex; money is cut at 9999999. Refused when the
// player holds none.
bool SellUnit(GameState& state, const UnitType& unit);

// List rows: the name, a blank and the price with "G" ("ブライラ 100G"; with
// the Guide "ブライラ 100 G").
std::string StoreItemText(const UnitType& unit, int price);
// The Guide's note after a click on a row: what was bought (`done`) or sold,
// with the money and the count now, or why the purchase was refused.
std::string StoreNote(bool buying, bool done, const UnitType& unit, const GameState& state);
// The types the sell screen lists: every owned type, ascending.
std::vector<int> SellableTypes(const GameState& state);

class StoreMode {
public:
    explicit StoreMode(GameState state);

    GameState run();
    // The mode's copy of the game state, as it stands.
    const GameState& State() const { return state_; }

    ImageHandle background;
    std::vector<int> stock;  // the city's stock, in its order
    std::string music;
    int storeStep = kStoreStart;
    int screenStep = kStoreStart;  // the screen that is running
    int entrySceneId = 0;

private:
    GameState state_;
    void RunScreen(int step);
};
