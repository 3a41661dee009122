// The rules of one battle without a window: waves and their timer, spawning,
// the enemy step, the unit step, the damage step, re-routing, resources and
// the player's placement, upgrade and recall. The interactive Battle draws
// it and feeds it the player's clicks; tests and the simulator drive it with
// a clock of their own. Random numbers come from the program-wide generator.
#pragma once

#include <array>
#include <climits>
#include <functional>
#include <vector>

#include "battle/BattleEvents.h"
#include "battle/BattleField.h"
#include "battle/BattleRoster.h"
#include "content/Stage.h"
#include "core/GameState.h"

constexpr int kSpeedFactors[4] = {1, 2, 4, 8};
constexpr int kWaveTimerMs = 30000;   // between two launches once waves run by themselves
constexpr int kTicksPerSecond = 20;   // at speed factor 1

// One sortie slot as the panel shows it.
struct ProductionSlot {
    int typeIndex = -1;  // -1 = empty slot
    int owned = 0;       // the player's stock of the type
    int placed = 0;      // units of the type now on the field
};

struct SpawnOrder {
    int type = 0;
    int level = 1;
    int col = 0;
    int row = 0;
    double rate = 1.0;  // the type's waveCountFactor
};
using SpawnGroup = std::vector<SpawnOrder>;  // one launched wave, consumed from the front

// Outcome of a battle, as written into officeStep and guildStep.
constexpr int kBattleRunning = 0;
constexpr int kBattleWon = 2;
constexpr int kBattleLost = 3;

enum PanelMode : int {
    PANEL_IDLE = 0,
    PANEL_PLACING = 1,
    PANEL_UNIT_SELECTED = 2,
    PANEL_ENEMY_MARKED = 3,
};

class BattleSim {
public:
    // Set-up: copies of the state and the stage, the grid, the roster with
    // the given unit table and the stage's facilities, the production slots
    // and the starting resources. No picture is loaded.
    BattleSim(const GameState& state, const Stage& stage, UnitTable table);

    // --- the loop -------------------------------------------------------
    // One pass of the battle loop at clock time now: the victory test, the
    // wave timers and spawning, and when a tick is due the enemy step, the
    // unit step, the player's turn (drawing and clicks in the game), the
    // damage step. Returns kBattleWon, kBattleLost or kBattleRunning.
    int RunPass(int now, const std::function<void()>& playerTurn = {});
    // Start of the loop at clock time now: waves copied, timers reset.
    void StartRun(int now);
    // Every wave launched, every enemy entered and none left alive.
    bool IsWon() const;
    // Launch request, wave timer and spawning of one pass at clock time now.
    void RunWaveTimers(int now);
    bool TickDue(int now) const { return now >= nextTick; }
    // A tick's frame is drawn only when the loop is less than a tick late.
    bool FrameDue(int now) const { return now < nextTick + TickLength(); }
    // The earliest clock time at which a pass has something to do (a tick,
    // a wave launch, a spawn, the victory); every pass before it only polls.
    int NextDueTime() const;
    // The earliest clock time at which a pass may change what the battle
    // shows without the player: now while anything moves or is due at once
    // (enemies, their spawning, shots and blasts, jammed units shaking), else
    // the next wave's launch, else never (kNever). Until then a tick changes
    // only the tick count.
    int StillUntil() const;
    static constexpr int kNever = INT_MAX;
    // After the loop rested through ticks that change nothing (StillUntil
    // was `until`): the ticks due before clock time `clock` and before
    // `until` run at once, as a late loop's do, but the last one due, which
    // the loop's next pass runs and draws.
    void RunStillTicks(int clock, int until);
    // Enemy step with the re-routing after a fallen facility; true when the
    // last facility fell and the battle is lost.
    bool EnemyPhase();
    void UnitStep();
    // Damage step; the kills' rewards go into resources.
    void DamagePhase();
    // The next tick is due one tick length later.
    void FinishTick();

    int SpeedFactor() const { return kSpeedFactors[speedIndex]; }
    int TickLength() const { return 1000 / (kTicksPerSecond * SpeedFactor()); }

    // --- the parts of a tick (also used alone by tests) -----------------
    void LaunchWave();  // the first wave of `waves`
    void SpawnEnemy(int type, int level, int col, int row);
    // Route from (col, row) to the nearest facility for a walker or a flyer;
    // facility is 0 and the path empty when none can be reached.
    void RouteToNearestFacility(int col, int row, bool flying, std::vector<TilePoint>& path,
                                int& facility) const;
    // The same on a walking grid built beforehand.
    void RouteToNearestFacility(const PathGrid& grid, int col, int row,
                                std::vector<TilePoint>& path, int& facility) const;
    bool EnemyStep();  // true when a facility fell
    void RerouteAll();
    // The rewards of this tick's kills, already added to resources.
    int DamageStep();
    int LinkBonus(int slot) const;

    // --- the player's commands, with the panel's rules -------------------
    bool CanProduce(int type) const;
    int SlotOf(int type) const;  // first sortie slot of the type, else 0
    // A click on a producible sortie slot chooses its type for placing.
    bool ChooseType(int type);
    // A placing click at window pixel (x, y): places the chosen type on a
    // buildable free cell and pays for it.
    bool ClickPlacement(int x, int y);
    // Puts a level-1 unit of the type on the cell under pixel (x, y) unless a
    // unit stands there or all slots are used; pays nothing.
    bool Place(int x, int y, int type);
    // A click on the unit standing on cell (col, row) selects it.
    bool SelectUnitAt(int col, int row);
    int RecallRefund(int slot) const;
    int UpgradeCost(int slot) const;
    bool RecallSelected();   // true when a unit came back
    bool UpgradeSelected();  // true when the selected unit went up a level
    // A left click at (x, y) marks the enemy under it (and enters the enemy
    // panel) or clears every mark.
    bool ClickMark(int x, int y);
    bool MarkEnemyAt(int x, int y);
    // The next-wave button: waves run by themselves from now on.
    void PressNextWave();
    void SetSpeed(int index);
    // The right button's cancel of a panel mode: back to idle, dropping the
    // chosen type, the selected unit or the marks.
    void Cancel(int mode);

    // --- state ------------------------------------------------------------
    GameState gameState;
    Stage stage;
    std::array<int, kMapCells> map{};
    BattleField field;  // its grid; the pictures only when drawn
    BattleRoster roster;
    ProductionSlot slots[kSortieSlots];
    int resources = 0;
    int speedIndex = 0;
    bool autoWaves = false;
    bool launchNow = false;
    std::vector<Wave> waves;  // not yet launched
    std::vector<TilePoint> defaultEntries;
    std::vector<int> waveTypes;
    int waveIndex = -1;
    std::vector<SpawnGroup> spawnGroups;
    int panelMode = PANEL_IDLE;
    int selectedUnit = -1;
    int chosenType = -1;
    int nextWaveTime = 0;
    // Loop timers, ms of the clock.
    int nextTick = 0;
    int lastLaunch = 0;
    int lastSpawn = 0;
    int spawnInterval = 0;
    int spawnCursor = 0;
    double lastRate = 1.0;  // rate of the order spawned last
    int now = 0;            // clock time of the current pass
    long long ticksDone = 0;

    BattleListener* listener = nullptr;  // not owned; may be null

private:
    BattleListener& Events() const;
    void SpawnNext();
    void RecountPlaced(int type);
};
