// Small stages and battles for the battle tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/LevelValues.h"

#include "battle/BattleSim.h"
#include "content/Stage.h"
#include "content/UnitTable.h"
#include "core/GameState.h"

namespace battletest {

// A stage from 15 rows of '0' road / '1' ground, with the given facilities.
inline Stage MakeStage(const std::vector<std::string>& rows, std::vector<Facility> facilities,
                       std::vector<TilePoint> entrances = {{0, 0}}) {
    Stage stage = NewStage();
    stage.tileset = 1;
    for (int row = 0; row < kMapSize; ++row)
        for (int col = 0; col < kMapSize; ++col)
            stage.map[row * kMapSize + col] = rows.at(row).at(col) == '1' ? 1 : 0;
    stage.facilities = std::move(facilities);
    stage.entrances = std::move(entrances);
    return stage;
}

inline std::vector<std::string> OpenMap() { return std::vector<std::string>(15, std::string(15, '0')); }

inline Wave MakeWave(int type, int level, int count, std::vector<TilePoint> entrances = {}) {
    Wave wave;
    SetWave(wave, type, level, count);
    for (TilePoint p : entrances) AddWaveEntrance(wave, p.col, p.row);
    return wave;
}

// Rank 0, 60 resources, the given sortie with 99 of each.
inline GameState MakeState(std::vector<int> sortie = {}, int baseResources = 60) {
    GameState state = NewGameState();
    state.baseResources = baseResources;
    for (int i = 0; i < kSortieSlots; ++i) state.sortie[i] = -1;
    for (size_t i = 0; i < sortie.size() && i < kSortieSlots; ++i) {
        state.sortie[i] = sortie[i];
        state.unitStock[sortie[i]] = 99;
    }
    return state;
}

inline UnitTable RowsOnly() {
    UnitTable table;
    table.rows = BuildUnitRows();
    return table;
}

inline BattleSim MakeSim(const Stage& stage, const GameState& state = MakeState()) {
    BattleSim sim(state, stage, RowsOnly());
    sim.StartRun(0);
    return sim;
}

// Runs loop passes with a 1 ms clock from `clock` up to `endMs` (exclusive)
// or until the battle ends; returns kBattleWon, kBattleLost or kBattleRunning.
inline int RunUntil(BattleSim& sim, int& clock, int endMs,
                    const std::function<void()>& playerTurn = {}) {
    for (; clock < endMs; ++clock) {
        const int result = sim.RunPass(clock, playerTurn);
        if (result != kBattleRunning) return result;
    }
    return kBattleRunning;
}

// One tick's three steps without the loop's clock and waves.
inline void Tick(BattleSim& sim) {
    if (sim.EnemyStep() && !AllFacilitiesLost(sim.roster)) sim.RerouteAll();
    sim.UnitStep();
    sim.DamageStep();
}

// An enemy of the type put straight onto cell (col, row), standing still
// (no route) unless given one.
inline Unit& AddEnemy(BattleSim& sim, int type, int col, int row, int level = 1) {
    Unit enemy = sim.roster.unitTable.rows.at(type);
    enemy.x = 32 * col;
    enemy.y = 32 * row;
    enemy.side = kEnemySide;
    enemy.level = 1;
    sim.roster.enemies.push_back(enemy);
    Unit& added = sim.roster.enemies.back();
    SetLevel(added, level);
    return added;
}

// A placed unit on cell (col, row), paid for by nobody.
inline Unit& AddUnit(BattleSim& sim, int type, int col, int row) {
    EXPECT_TRUE(sim.Place(32 * col + 16, 32 * row + 16, type));
    return *sim.roster.units[UnitSlotAt(sim.roster, col, row)];
}

// Every event as a line of text, in order.
struct EventLog : BattleListener {
    std::vector<std::string> lines;
    const BattleSim* sim = nullptr;
    std::vector<int> spawnTimes;
    void Add(const std::string& text) { lines.push_back(text); }
    void OnLaunch(int wave, int type, int level, int count, TilePoint entry) override {
        Add("launch " + std::to_string(wave) + " type " + std::to_string(type) + " level " +
            std::to_string(level) + " count " + std::to_string(count) + " at " +
            std::to_string(entry.col) + "," + std::to_string(entry.row));
    }
    void OnSpawn(int type, int level, TilePoint cell, int facility, int pathCells) override {
        if (sim) spawnTimes.push_back(sim->now);
        Add("spawn " + std::to_string(type) + " level " + std::to_string(level) + " at " +
            std::to_string(cell.col) + "," + std::to_string(cell.row) + " to " +
            std::to_string(facility) + " path " + std::to_string(pathCells));
    }
    void OnPlace(int type, TilePoint cell, int resources) override {
        Add("place " + std::to_string(type) + " at " + std::to_string(cell.col) + "," +
            std::to_string(cell.row) + " resources " + std::to_string(resources));
    }
    void OnUpgrade(TilePoint cell, int level, int resources) override {
        Add("upgrade " + std::to_string(cell.col) + "," + std::to_string(cell.row) + " level " +
            std::to_string(level) + " resources " + std::to_string(resources));
    }
    void OnRecall(TilePoint cell, int resources) override {
        Add("recall " + std::to_string(cell.col) + "," + std::to_string(cell.row) +
            " resources " + std::to_string(resources));
    }
    void OnArrive(int type, int facility, int hp, TilePoint) override {
        Add("arrive " + std::to_string(type) + " facility " + std::to_string(facility) + " hp " +
            std::to_string(hp));
    }
    void OnDestroyed(int facility) override { Add("destroyed " + std::to_string(facility)); }
    void OnKill(int type, int x, int y, int reward, int resources) override {
        Add("kill " + std::to_string(type) + " at " + std::to_string(x) + "," + std::to_string(y) +
            " reward " + std::to_string(reward) + " resources " + std::to_string(resources));
    }
};

// A road along row 7 through ground, entered at (0, 7).
inline std::vector<std::string> CorridorMap() {
    std::vector<std::string> rows(15, std::string(15, '1'));
    rows[7] = std::string(15, '0');
    return rows;
}

// Unit type indices by model and grade.
constexpr int Type(int model, int grade = 0) { return grade * 15 + model; }
constexpr int kBraira = Type(0);      // mid-range gun, move 2
constexpr int kDortmund = Type(1);    // short-range gun, 2 shots
constexpr int kManama = Type(2);      // stealth 4
constexpr int kMesa = Type(3);        // link 3, regenerates
constexpr int kFargo = Type(4);       // piercing, evasion 0.3
constexpr int kCologne = Type(6);     // EM gun, hold 8
constexpr int kBellona = Type(7);     // bomb gun, half-size waves
constexpr int kBordeaux = Type(10);   // mine
constexpr int kHerado = Type(11);     // flies
constexpr int kGlasgow = Type(12);    // jams, EM net
constexpr int kSargodha = Type(13);   // double waves, full refund

}  // namespace battletest
