/*
 * Fills and compares progress records and does sums on their values without overflow. NewGameState
 * calls ResetGameState first, because the reset clears the version mark and marker too.
 */
#include "core/GameState.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

#include "core/Constants.h"

void ResetGameState(GameState& state) {
    // Covers the padding as well, so no stray bytes get into the raw record.
    std::memset(&state, 0, sizeof state);
    state.rank = 0;
    state.money = 500;
    state.baseResources = 60;
    state.cityIndex = 0;
    state.officeStep = 0;
    state.unitStock[0] = 5;
    state.unitStock[1] = 5;
    // 0 is a valid unit type, so the cleared slots would not count as empty.
    for (int& slot : state.sortie) slot = -1;
    state.permit[0] = 1;
    state.clearCount = 0;
}

GameState NewGameState() {
    GameState state;
    ResetGameState(state);
    state.formatVersion = kVersionMark;
    state.marker = 0x20;
    state.sceneId = 0;
    return state;
}

bool SameProgress(const GameState& a, const GameState& b) {
    return a.rank == b.rank && a.money == b.money && a.baseResources == b.baseResources &&
           a.cityIndex == b.cityIndex && a.clearCount == b.clearCount &&
           std::equal(std::begin(a.unitStock), std::end(a.unitStock), std::begin(b.unitStock)) &&
           std::equal(std::begin(a.permit), std::end(a.permit), std::begin(b.permit)) &&
           std::equal(std::begin(a.visited), std::end(a.visited), std::begin(b.visited));
}

namespace {

int HeldInInt(long long sum) { return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)); }

}  // namespace

int SaturatingAdd(int value, int amount) { return HeldInInt(static_cast<long long>(value) + amount); }

// Only the top is capped at kMaxMoney: 9999990 + 20 gives 9999999.
int AddMoney(int money, int amount) { return std::min(SaturatingAdd(money, amount), kMaxMoney); }

int StartingResources(const GameState& state) {
    // 40LL keeps the product wide; rank 3 with base 60 gives 180.
    return HeldInInt(static_cast<long long>(state.baseResources) + 40LL * state.rank);
}
