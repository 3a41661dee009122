// What a battle reports as it goes: a listener sees every launch, spawn,
// placement, upgrade, recall, arrival, destroyed facility and kill. Tests and
// the battle simulator listen, and the game's record of what happened
// (BattleRecord), which the Guide reads.
#pragma once

#include "content/TilePoint.h"

class BattleListener {
public:
    virtual ~BattleListener() = default;
    // Wave number (0-based), its enemies and the entry cell drawn; count may
    // be 0. A wave without any entry cell reports the cell (-1, -1).
    virtual void OnLaunch(int /*wave*/, int /*type*/, int /*level*/, int /*count*/,
                          TilePoint /*entry*/) {}
    // facility: the slot routed to; pathCells: 0 when no facility is reachable.
    virtual void OnSpawn(int /*type*/, int /*level*/, TilePoint /*cell*/, int /*facility*/,
                         int /*pathCells*/) {}
    virtual void OnPlace(int /*type*/, TilePoint /*cell*/, int /*resources*/) {}
    virtual void OnUpgrade(TilePoint /*cell*/, int /*level*/, int /*resources*/) {}
    virtual void OnRecall(TilePoint /*cell*/, int /*resources*/) {}
    // hp: the facility's HP after the hit; entry: where the enemy came in.
    virtual void OnArrive(int /*type*/, int /*facility*/, int /*hp*/, TilePoint /*entry*/) {}
    virtual void OnDestroyed(int /*facility*/) {}
    // x, y: the enemy's pixel position; resources: after the reward.
    virtual void OnKill(int /*type*/, int /*x*/, int /*y*/, int /*reward*/, int /*resources*/) {}
};
