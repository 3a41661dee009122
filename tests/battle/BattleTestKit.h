// Small stages and battles for the battle tests.
#pragma once

#include <string>
#include <vector>

#include "battle/BattleSim.h"
#include "content/Stage.h"
#include "content/UnitTable.h"
#include "shell/GameState.h"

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
