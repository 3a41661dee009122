// What happened in one battle, gathered as it runs for the Guide's report
// (why it was lost, what was kept) and its marks on the field: the record
// listens to the battle's events (BattleEvents.h) and only writes down; it
// never changes a rule or draws a random number.
#pragma once

#include <array>
#include <vector>

#include "battle/BattleEvents.h"
#include "battle/BattleRoster.h"

struct BattleRecord : BattleListener {
    struct Launch {
        int wave = 0;
        int type = 0;
        int count = 0;
        TilePoint entry{-1, -1};  // (-1, -1): the wave had nowhere to enter
        long long tick = 0;       // ticks done when it came in
    };
    // An enemy that reached a facility.
    struct Arrival {
        int type = 0;
        int facility = 0;
        TilePoint entry{-1, -1};
    };

    std::vector<Launch> launches;
    std::vector<Arrival> arrivals;
    std::array<bool, kFacilitySlots> fell{};  // destroyed in this battle
    std::array<int, kFacilitySlots> fellTo{-1, -1, -1, -1};  // the type of the last hit
    int kills = 0;
    int placements = 0;
    int upgrades = 0;
    int recalls = 0;
    // The battle's count of ticks done, read for each launch; null reads 0.
    const long long* ticks = nullptr;

    void OnLaunch(int wave, int type, int level, int count, TilePoint entry) override;
    void OnPlace(int type, TilePoint cell, int resources) override;
    void OnUpgrade(TilePoint cell, int level, int resources) override;
    void OnRecall(TilePoint cell, int resources) override;
    void OnArrive(int type, int facility, int hp, TilePoint entry) override;
    void OnDestroyed(int facility) override;
    void OnKill(int type, int x, int y, int reward, int resources) override;
};
