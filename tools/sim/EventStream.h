// The simulator's output: one JSON object per line for every launch, spawn,
// placement, upgrade, recall, arrival, destroyed facility and kill, stamped
// with the clock and the number of ticks completed, and the result line.
#pragma once

#include <cstdio>
#include <nlohmann/json_fwd.hpp>

#include "battle/BattleEvents.h"

class BattleSim;

enum class SimResult { Won, Lost, Unfinished };

class EventStream : public BattleListener {
public:
    EventStream(std::FILE* out, const BattleSim& sim) : out_(out), sim_(sim) {}

    // The clock of the loop pass under way; every line is stamped with it.
    void SetClock(int ms) { clock_ = ms; }

    void OnLaunch(int wave, int type, int level, int count, TilePoint entry) override;
    void OnSpawn(int type, int level, TilePoint cell, int facility, int pathCells) override;
    void OnPlace(int type, TilePoint cell, int resources) override;
    void OnUpgrade(TilePoint cell, int level, int resources) override;
    void OnRecall(TilePoint cell, int resources) override;
    void OnArrive(int type, int facility, int hp, TilePoint entry) override;
    void OnDestroyed(int facility) override;
    void OnKill(int type, int x, int y, int reward, int resources) override;

    // The last line: the outcome, resources, each facility's HP (-1 for an
    // empty slot) and the number of live enemies.
    void WriteResult(SimResult result);

private:
    // One line: {"ms":M,"tick":K, then `fields` in their order.
    void Line(const nlohmann::ordered_json& fields);

    std::FILE* out_;
    const BattleSim& sim_;
    int clock_ = 0;
};
