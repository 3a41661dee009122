/*
 * Drives the battle from an outside clock in milliseconds: RunPass tests for victory, then runs
 * the wave timers, then plays a whole tick if one is due. Launching turns the front of waves into
 * a group in spawnGroups, which SpawnNext uses up one order at a time. StartRun has to come before
 * the first pass, since the constructor leaves waves empty and IsWon would hold at once.
 */
#include "battle/BattleSim.h"

#include <algorithm>

#include "core/Random.h"

BattleSim::BattleSim(const GameState& state, const Stage& stageRecord, UnitTable table)
    : gameState(state), stage(stageRecord) {
    map = stage.map;
    FillGrid(field, map, stage.tileset);
    roster.unitTable = std::move(table);
    for (size_t i = 0; i < stage.facilities.size() && i < kFacilitySlots; ++i)
        roster.facilities[i] = stage.facilities[i];
    for (int i = 0; i < kSortieSlots; ++i) {
        const int type = gameState.sortie[i];
        slots[i].typeIndex = type;
        // An empty slot holds -1, which must not index unitStock.
        slots[i].owned = (type >= 0 && type < kUnitTypeCount) ? gameState.unitStock[type] : 0;
        slots[i].placed = 0;
    }
    resources = StartingResources(gameState);
    selectedUnit = -1;
    chosenType = -1;
}

BattleListener& BattleSim::Events() const {
    // One silent listener serves every battle without its own, so callers report events without a
    // null test.
    static BattleListener silent;
    return listener != nullptr ? *listener : silent;
}

void BattleSim::StartRun(int clock) {
    panelMode = PANEL_IDLE;
    waves = stage.waves;
    waveTypes.clear();
    for (const Wave& wave : stage.waves) waveTypes.push_back(wave.unitType);
    waveIndex = -1;
    defaultEntries = stage.entrances;
    speedIndex = 0;
    now = clock;
    // The first tick is due at once, on a pass at this same clock time.
    nextTick = lastSpawn = lastLaunch = clock;
    spawnInterval = 1000 / SpeedFactor();
    spawnCursor = 0;
    nextWaveTime = clock + kWaveTimerMs / SpeedFactor();
    autoWaves = launchNow = false;
}

bool BattleSim::IsWon() const {
    return waves.empty() && spawnGroups.empty() && roster.enemies.empty();
}

void BattleSim::RunWaveTimers(int clock) {
    now = clock;
    const int factor = SpeedFactor();
    if (now > nextWaveTime && autoWaves) launchNow = true;
    if (launchNow) {
        launchNow = false;
        lastLaunch = now;
        lastSpawn = now;
        // The next enemy enters on the first pass with a later clock time, not on this one,
        // because the spawn test below is strict.
        spawnInterval = 0;
        if (!waves.empty()) LaunchWave();
    }
    // Read with the current speed every pass, so a speed change shortens or
    // stretches the time left at once.
    nextWaveTime = lastLaunch + kWaveTimerMs / factor;
    if (!spawnGroups.empty() && now > lastSpawn + spawnInterval / factor) SpawnNext();
}

int BattleSim::NextDueTime() const {
    if (launchNow || IsWon()) return now;
    int due = nextTick;
    // The wave timer is tested against the time set on the last pass, then
    // set again with the current speed: either may come first.
    const int factor = SpeedFactor();
    // The + 1 matches the strict tests in RunWaveTimers: after a launch at 0, speed factor 4 makes
    // the next one due at 7501.
    if (autoWaves) due = std::min({due, nextWaveTime + 1, lastLaunch + kWaveTimerMs / factor + 1});
    if (!spawnGroups.empty()) due = std::min(due, lastSpawn + spawnInterval / factor + 1);
    return due;
}

int BattleSim::StillUntil() const {
    if (launchNow || IsWon() || !roster.enemies.empty() || !spawnGroups.empty()) return now;
    for (const auto& unit : roster.units) {
        if (!unit) continue;
        if (unit->holdTicks > 0) return now;
        for (const Shot& shot : unit->weapon.shots)
            if (shot.active) return now;
    }
    if (!autoWaves) return kNever;
    const int factor = SpeedFactor();
    return std::min(nextWaveTime + 1, lastLaunch + kWaveTimerMs / factor + 1);
}

void BattleSim::RunStillTicks(int clock, int until) {
    // Needs two due ticks to run one. With 50 ms ticks, nextTick 100 and clock 230, the ticks at
    // 100 and 150 run and the one at 200 is left.
    while (clock >= nextTick + TickLength() && nextTick < until) {
        EnemyPhase();
        UnitStep();
        DamagePhase();
        FinishTick();
    }
}

void BattleSim::LaunchWave() {
    // Copied, since a reference to the front would not survive the erase. The caller makes sure
    // that waves is not empty.
    Wave wave = waves.front();
    waves.erase(waves.begin());
    ++waveIndex;
    const std::vector<TilePoint>& entries =
        wave.entrances.empty() ? defaultEntries : wave.entrances;
    const Unit& type = roster.unitTable.rows.at(wave.unitType);
    // The fraction is dropped: 5 enemies at factor 1.5 make 7.
    const int count = static_cast<int>(wave.count * type.waveCountFactor);
    if (entries.empty()) {
        // Nowhere to enter: the wave passes without enemies (and without a draw).
        Events().OnLaunch(waveIndex, wave.unitType, wave.level, 0, TilePoint{-1, -1});
        return;
    }
    // One draw per wave, so all its enemies share an entry.
    const TilePoint entry = entries[NextRandom() % static_cast<int>(entries.size())];
    Events().OnLaunch(waveIndex, wave.unitType, wave.level, count, entry);
    // An empty group must not be stored: SpawnNext reads the front unchecked, and IsWon would wait
    // for it.
    if (count >= 1) {
        spawnGroups.emplace_back(
            count, SpawnOrder{wave.unitType, wave.level, entry.col, entry.row,
                              type.waveCountFactor});
    }
}

// The groups take turns, so that each keeps its own pace however many enter
// at once.
void BattleSim::SpawnNext() {
    const int groups = static_cast<int>(spawnGroups.size());
    if (spawnCursor < groups) {
        const int position = spawnCursor;
        // A copy, because the rate is still read after the order has left its group.
        const SpawnOrder order = spawnGroups[position].front();
        SpawnEnemy(order.type, order.level, order.col, order.row);
        SpawnGroup& group = spawnGroups[position];
        group.erase(group.begin());
        if (group.empty()) spawnGroups.erase(spawnGroups.begin() + position);
        spawnCursor = position + 1;
        lastRate = order.rate;
    }
    if (spawnCursor >= groups) spawnCursor = 0;
    lastSpawn = now;
    // Two groups at rate 2 give 250 ms between spawns, so each group gets a turn every 500 ms.
    spawnInterval = static_cast<int>(1000.0 / (groups * lastRate));
}

int BattleSim::RunPass(int clock, const std::function<void()>& playerTurn) {
    // A last kill in DamagePhase is therefore reported as a win by the following pass.
    if (IsWon()) return kBattleWon;
    RunWaveTimers(clock);
    // Passes between ticks only poll; a late loop runs its ticks back to back.
    if (!TickDue(clock)) return kBattleRunning;
    // A loss leaves before FinishTick, so the losing tick is not counted.
    if (EnemyPhase()) return kBattleLost;
    UnitStep();
    if (playerTurn) playerTurn();
    DamagePhase();
    FinishTick();
    return kBattleRunning;
}

bool BattleSim::EnemyPhase() {
    if (!EnemyStep()) return false;
    if (AllFacilitiesLost(roster)) return true;
    // Routes may still lead to the fallen facility.
    RerouteAll();
    return false;
}

void BattleSim::DamagePhase() { DamageStep(); }

void BattleSim::FinishTick() {
    // Counted from the due time, not from now, so a late loop catches up without losing ticks.
    nextTick += TickLength();
    ++ticksDone;
}

void BattleSim::PressNextWave() {
    autoWaves = true;
    // Only a flag: two presses before the next pass launch one wave.
    launchNow = true;
}

void BattleSim::SetSpeed(int index) {
    // Other values are ignored, which keeps SpeedFactor inside its table.
    if (index >= 0 && index < 4) speedIndex = index;
}
