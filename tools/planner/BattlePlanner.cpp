/*
 * Plays battles without a player, through the same clicks a player would make. A policy first
 * works out from a battle where the waves will walk and which ground lies near; asked during play,
 * it answers with at most one click, weighing new units, upgrades and the next wave. A trial runs
 * a copy of the battle to its end under one policy, on a simulated clock. The planner runs trials
 * for a list of parameter sets and keeps the best score. Trials and power measurements both put
 * the random generator back, so each candidate starts from the same random state.
 */
#include "tools/planner/BattlePlanner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>
#include <utility>

#include "battle/LevelValues.h"
#include "battle/PanelLayout.h"
#include "battle/Shaking.h"
#include "content/UnitTable.h"
#include "core/Random.h"
#include "platform/headless/HeadlessBackend.h"

namespace battle_screen {

namespace {
ScreenClick At(ScreenPoint p) { return {p.x, p.y}; }
}  // namespace

ScreenClick Cell(int col, int row) { return At(CellMiddle(col, row)); }
ScreenClick Slot(int slot) { return At(Middle(SlotRect(slot))); }
ScreenClick NextWave() { return At(Middle(kNextWaveButton)); }
ScreenClick Speed(int index) { return At(Middle(SpeedButton(index))); }
ScreenClick Recall() { return At(Middle(kRecallButton)); }
ScreenClick Upgrade() { return At(Middle(kUpgradeButton)); }
// Only the right button counts here: ApplyFrameClick ignores the position of a right click.
ScreenClick Cancel() { return {560, 300, true}; }

}  // namespace battle_screen

void ApplyFrameClick(BattleSim& sim, const ScreenClick& c) {
    if (c.right)
        sim.Cancel(sim.panelMode);
    else
        ApplyLeftClick(sim, c.x, c.y);
}

// --- the policy -------------------------------------------------------------

namespace {

bool IsType(int type) { return type >= 0 && type < kUnitTypeCount; }

}  // namespace

// Fills pathCells_, the cells some wave crosses with their weight in total and by wave, and
// groundCells_, the buildable cells worth trying. Both are worked out once, so Decide relies on
// the routes staying as they were at this moment.
BattlePolicy::BattlePolicy(const BattleSim& sim, PolicyParams params) : params_(params) {
    // Where the enemies of each wave will walk (or fly), weighted by the
    // share of the waves that take the way.
    const Stage& stage = sim.stage;
    const size_t waveCount = stage.waves.size();
    // The weights of one cell lie side by side, at cell * waveCount + wave, so that they can be
    // copied out below as one range.
    std::vector<double> weight(kMapCells * waveCount, 0.0);  // cell-major, then wave
    for (size_t w = 0; w < waveCount; ++w) {
        const Wave& wave = stage.waves[w];
        // A wave's own entrances replace the stage's; they are not added to them.
        const std::vector<TilePoint>& entries =
            wave.entrances.empty() ? stage.entrances : wave.entrances;
        if (entries.empty()) continue;
        const bool flying = sim.roster.unitTable.rows[wave.unitType].flying;
        for (const TilePoint& entry : entries) {
            std::vector<TilePoint> path;
            int facility = 0;
            sim.RouteToNearestFacility(entry.col, entry.row, flying, path, facility);
            for (const TilePoint& cell : path) {
                if (cell.col < 0 || cell.col >= kMapSize || cell.row < 0 || cell.row >= kMapSize)
                    continue;
                // Each wave spreads a weight of 1 over its entrances: with two of them, a cell on
                // one way gets 0.5 and a cell where both ways have joined gets 1. Cells outside
                // the map are passed over above, as they would index outside the table.
                weight[(cell.row * kMapSize + cell.col) * waveCount + w] +=
                    1.0 / static_cast<double>(entries.size());
            }
        }
    }
    for (int row = 0; row < kMapSize; ++row) {
        for (int col = 0; col < kMapSize; ++col) {
            const auto first = weight.begin() + (row * kMapSize + col) * waveCount;
            const std::vector<double> byWave(first, first + waveCount);
            double total = 0;
            for (double w : byWave) total += w;
            if (total > 0) pathCells_.push_back({col, row, total, byWave});
        }
    }
    for (int row = 0; row < kMapSize; ++row) {
        for (int col = 0; col < kMapSize; ++col) {
            if (!IsBuildable(sim.field, col, row)) continue;
            bool near = false;
            // Six steps, counted along rows and columns, bound the search: Decide tries every
            // ground cell for every sortie slot, so far-off ground would only cost time.
            for (const PathCell& p : pathCells_)
                if (std::abs(p.col - col) + std::abs(p.row - row) <= 6) near = true;
            if (near) groundCells_.push_back({col, row});
        }
    }
}

namespace {

// Damage per tick in range one unit deals to an enemy walking past it on a
// straight road, measured on the battle's own rules (a fixed seed, the
// generator restored), so that every weapon's quirks count: reloads, shots
// in flight that miss a moving target, mines that go off only close by.
double MeasurePower(int type, int level, int defence) {
    const uint32_t savedRandom = RandomState();
    SeedRandom(1);
    Stage stage = NewStage();
    // i / kMapSize is the row, so row 7 becomes the road and all other cells differ from it. The
    // facility at its far end has hit points enough to outlast the walk.
    for (int i = 0; i < kMapCells; ++i) stage.map[i] = i / kMapSize == 7 ? 0 : 1;
    AddFacility(stage, MakeFacility(14, 7, 1000000, 0));
    BattleSim sim = MakeBattle(NewGameState(), stage);
    // Pixel (224, 192) is column 7, row 6: one cell beside the road, half way along it. The
    // divisor at the end counts on this distance.
    sim.Place(32 * 7, 32 * 6, type);
    Unit& unit = *sim.roster.units[0];
    SetLevel(unit, level);
    const int range = RangeAt(unit, level);
    sim.SpawnEnemy(0, 1, 0, 7);
    constexpr int kHp = 1000000;
    constexpr int kMove = 3;
    Unit& enemy = sim.roster.enemies.back();
    // The spawned enemy's own values are overwritten, so the result depends on the defence asked
    // for and not on the enemy type. The huge hit points keep it alive for the whole walk, and
    // without growth its level adds nothing to the defence.
    enemy.hp = enemy.baseMaxHp = kHp;
    enemy.defence = defence;
    enemy.defenceGrowth = 0;
    enemy.move = kMove;
    long long dealt = 0;
    for (int t = 0; t < 2000; ++t) {
        sim.EnemyStep();
        if (sim.roster.enemies.empty()) break;  // arrived
        // Read after the enemy has moved and before the units act, so the difference is the damage
        // of this tick alone. The list is checked before each reading because the enemy leaves it
        // on arrival or death.
        const int before = sim.roster.enemies[0].hp;
        sim.UnitStep();
        sim.DamageStep();
        if (sim.roster.enemies.empty()) break;
        dealt += before - sim.roster.enemies[0].hp;
    }
    SeedRandom(savedRandom);
    // From one cell beside the road, a range of r steps covers 2r - 1 road cells. Range 3 covers
    // columns 5 to 9, five cells, which at 3 pixels a tick take 5 * 32 / 3, about 53 ticks; the
    // damage is divided by that time. A range below 1 counts as one cell, which keeps the divisor
    // above zero.
    const int cells = range < 1 ? 1 : std::min(kMapSize, 2 * range - 1);
    return static_cast<double>(dealt) / (cells * 32.0 / kMove);
}

}  // namespace

// Damage per tick against one enemy of the given defence; blasts and
// piercing shots hit several.
double UnitPower(const Unit& unit, int level, int defence) {
    // A measurement plays up to 2000 ticks, so each is made once and kept for the life of the
    // program. The key holds only type, level and defence: any other difference between two units
    // is not seen. Clamping the defence bounds the number of entries; a defence of 75 is looked
    // up, and measured, as 60.
    static std::map<std::tuple<int, int, int>, double> measured;
    const auto key = std::make_tuple(unit.typeIndex, level, std::clamp(defence, -200, 60));
    auto it = measured.find(key);
    if (it == measured.end())
        it = measured.emplace(key, MeasurePower(unit.typeIndex, level, std::get<2>(key))).first;
    double power = it->second;
    const WeaponType& weapon = unit.weapon;
    // The measurement has a single target, so these estimated factors stand for what it cannot
    // show. They multiply: a blast weapon with a hold time counts 1.5 * 1.3 = 1.95 times.
    if (weapon.blast != 0 || weapon.mine != 0) power *= 1.5;
    if (weapon.piercing) power *= 1.3;
    if (weapon.holdTime > 0) power *= 1.3;
    return power;
}

namespace {

// The link bonus a unit standing at pixel (x, y) would get from the placed
// units, leaving out the one in slot `skip`.
int LinkAt(const BattleSim& sim, int x, int y, int skip) {
    int bonus = 0;
    for (int s = 0; s < kMaxUnits; ++s) {
        const Unit* partner = sim.roster.units[s].get();
        if (s == skip || partner == nullptr) continue;
        const int power = LinkPowerAt(*partner, partner->level);
        if (power == 0) continue;
        const int reach = LinkRadiusAt(*partner, partner->level);
        // The reach is a square in pixels, unlike the weapon range, which is counted in steps
        // along rows and columns. Bonuses of several partners add up.
        if (std::abs(x - partner->x) <= reach && std::abs(y - partner->y) <= reach) bonus += power;
    }
    return bonus;
}

}  // namespace

// The path cells' weights as the defence stands: with a lane spread, the
// ways of the waves that already pass many units count less, so that every
// way gets its share before one gets more.
std::vector<double> BattlePolicy::CurrentWeights(const std::vector<double>& covered) const {
    // covered[i] is the number of units that reach path cell i; the result has the same order as
    // pathCells_.
    std::vector<double> weights(pathCells_.size(), 0.0);
    if (params_.laneSpread <= 0) {
        for (size_t i = 0; i < pathCells_.size(); ++i) weights[i] = pathCells_[i].weight;
        return weights;
    }
    const size_t waveCount = pathCells_.empty() ? 0 : pathCells_[0].byWave.size();
    for (size_t w = 0; w < waveCount; ++w) {
        double cover = 0;
        for (size_t i = 0; i < pathCells_.size(); ++i) cover += pathCells_[i].byWave[w] * covered[i];
        // The more units along a wave's way, the smaller its share: with a lane spread of 0.5 and
        // a cover of 6 the wave counts 1 / (1 + 3) = 0.25 of its weight.
        const double share = 1.0 / (1.0 + params_.laneSpread * cover);
        for (size_t i = 0; i < pathCells_.size(); ++i) weights[i] += pathCells_[i].byWave[w] * share;
    }
    return weights;
}

double BattlePolicy::Cover(int col, int row, int range, const std::vector<double>& weights,
                           const std::vector<double>& covered) const {
    // Sums the weights of the path cells in range, each worth less the more units already reach
    // it: with a spread of 1.5 and two units there, a quarter. The three lists must share the
    // order of pathCells_.
    double sum = 0;
    for (size_t i = 0; i < pathCells_.size(); ++i) {
        const PathCell& p = pathCells_[i];
        if (std::abs(p.col - col) + std::abs(p.row - row) > range) continue;
        sum += weights[i] / (1.0 + params_.spread * covered[i]);
    }
    return sum;
}

int BattlePolicy::EnemyDefence(const BattleSim& sim) const {
    // The highest defence among the enemies on the field and the next defenceAhead waves, never
    // below 0. Planning for the strongest keeps the policy from buying units that do nothing
    // against it.
    int defence = 0;
    for (const Unit& enemy : sim.roster.enemies)
        defence = std::max(defence, DefenceAt(enemy, enemy.level));
    for (size_t i = 0; i < sim.waves.size() && static_cast<int>(i) < params_.defenceAhead; ++i) {
        const Unit& row = sim.roster.unitTable.rows[sim.waves[i].unitType];
        defence = std::max(defence, DefenceAt(row, sim.waves[i].level));
    }
    return defence;
}

// Gives one click, or none when waiting is best. It remembers nothing between calls: an action of
// several clicks, such as slot then cell, or unit then upgrade, goes on because each call reads
// the panel's state from the battle and arrives at the same choice again.
std::optional<ScreenClick> BattlePolicy::Decide(const BattleSim& sim) const {
    using namespace battle_screen;
    if (sim.speedIndex != 3) return Speed(3);

    // The cheapest thing the resources could buy.
    int cheapest = 1 << 30;
    // Only a gate: below this price nothing can be bought, so the long search is skipped. When all
    // slots are used up and all units are at the top level, the price stays at 1 << 30.
    for (const ProductionSlot& slot : sim.slots)
        if (IsType(slot.typeIndex) && slot.placed < slot.owned)
            cheapest = std::min(cheapest, sim.roster.unitTable.rows[slot.typeIndex].productionCost);
    for (int s = 0; s < kMaxUnits; ++s)
        if (sim.roster.units[s] && sim.roster.units[s]->level < kMaxLevel)
            cheapest = std::min(cheapest, sim.UpgradeCost(s));

    if (sim.resources >= cheapest) {
        const int defence = EnemyDefence(sim);
        // Counts, for each path cell, the placed units whose range reaches it; unit positions are
        // pixels, 32 to a cell.
        std::vector<double> covered(pathCells_.size(), 0.0);
        for (const auto& unit : sim.roster.units) {
            if (!unit) continue;
            const int range = RangeAt(*unit, unit->level);
            for (size_t i = 0; i < pathCells_.size(); ++i)
                if (std::abs(pathCells_[i].col - unit->x / 32) +
                        std::abs(pathCells_[i].row - unit->y / 32) <=
                    range)
                    covered[i] += 1;
        }
        const std::vector<double> weights = CurrentWeights(covered);
        // What each placed unit covers and the link bonus it gets now.
        struct Placed {
            int slot;
            double cover;
            int link;
        };
        std::vector<Placed> placed;
        for (int s = 0; s < kMaxUnits; ++s) {
            const Unit* unit = sim.roster.units[s].get();
            if (unit == nullptr) continue;
            placed.push_back({s,
                              Cover(unit->x / 32, unit->y / 32, RangeAt(*unit, unit->level), weights,
                                    covered),
                              LinkAt(sim, unit->x, unit->y, s)});
        }
        // The damage the placed units within a link square around (x, y)
        // would gain from `extra` more link power.
        const auto linkGain = [&](int x, int y, int reach, int extra, int skip) {
            // A link bonus works as if the enemy had that much less defence. Against a defence of
            // 30, a unit with a link of 10 is valued at 20, and 5 more link power at 15; the
            // difference times its cover is the gain.
            double gain = 0;
            if (extra <= 0) return gain;
            for (const Placed& p : placed) {
                if (p.slot == skip) continue;
                const Unit& unit = *sim.roster.units[p.slot];
                if (std::abs(unit.x - x) > reach || std::abs(unit.y - y) > reach) continue;
                gain += p.cover * (UnitPower(unit, unit.level, defence - p.link - extra) -
                                   UnitPower(unit, unit.level, defence - p.link));
            }
            return gain;
        };

        // New units and upgrades compete in the same measure, damage gained per resource spent.
        // Starting from 0 with a strict comparison means that a purchase which gains nothing is
        // never made, and that a tie keeps the choice found first.
        double bestValue = 0;
        int bestType = -1, bestCol = -1, bestRow = -1, bestUnit = -1;
        for (const ProductionSlot& slot : sim.slots) {
            const int type = slot.typeIndex;
            if (!IsType(type) || !sim.CanProduce(type)) continue;
            const Unit& row = sim.roster.unitTable.rows[type];
            const int range = RangeAt(row, 1);
            const int linkPower = LinkPowerAt(row, 1);
            const int linkReach = LinkRadiusAt(row, 1);
            for (const auto& [col, r] : groundCells_) {
                if (UnitSlotAt(sim.roster, col, r) >= 0) continue;
                const int link = LinkAt(sim, 32 * col, 32 * r, -1);
                // A new unit is valued at level 1: the ways it would cover times its power, with
                // the link bonus it would get there. What its own link power gives to its
                // neighbours is added next, and the sum is divided by its price.
                double value = Cover(col, r, range, weights, covered) * UnitPower(row, 1, defence - link);
                value += params_.linkWeight * linkGain(32 * col, 32 * r, linkReach, linkPower, -1);
                value /= row.productionCost;
                // Staying with the type in hand saves a click.
                if (sim.panelMode == PANEL_PLACING && sim.chosenType == type) value *= 1.15;
                if (value > bestValue) {
                    bestValue = value;
                    bestType = type;
                    bestCol = col;
                    bestRow = r;
                    bestUnit = -1;
                }
            }
        }
        for (const Placed& p : placed) {
            const int s = p.slot;
            const Unit* unit = sim.roster.units[s].get();
            if (unit->level >= kMaxLevel) continue;
            const int cost = sim.UpgradeCost(s);
            // Only the next level has to be affordable; the later ones looked at below just help
            // to judge whether starting is worth it.
            if (cost > sim.resources) continue;
            const int col = unit->x / 32, r = unit->y / 32;
            const double now = p.cover * UnitPower(*unit, unit->level, defence - p.link);
            const int linkNow = LinkPowerAt(*unit, unit->level);
            // A few levels ahead: against a thick armour the first levels
            // add nothing, the ones after them a lot.
            double value = 0;
            // The price summed over all levels up to the one looked at. For a unit with a
            // production cost of 100 at level 1, level 2 costs 50 and level 3 another 100, so
            // reaching level 3 is weighed against 150.
            int spent = 0;
            for (int level = unit->level + 1;
                 level <= std::min(kMaxLevel, unit->level + params_.lookAhead); ++level) {
                spent += (level - 1) * unit->productionCost / 2;
                double next = Cover(col, r, RangeAt(*unit, level), weights, covered) *
                              UnitPower(*unit, level, defence - p.link);
                // Only the link power beyond today's counts as a gain, and the unit's own slot is
                // left out because it does not link to itself.
                next += params_.linkWeight * linkGain(unit->x, unit->y, LinkRadiusAt(*unit, level),
                                                      LinkPowerAt(*unit, level) - linkNow, s);
                // Keeps the best ratio of gain to price among the levels ahead. If level 2 gains
                // nothing for 50 and level 3 gains 30 for 150 in all, the value is 0.2 times the
                // bias, so the useless first step is still taken.
                value = std::max(value, (next - now) / spent * params_.upgradeBias);
            }
            if (sim.panelMode == PANEL_UNIT_SELECTED && sim.selectedUnit == s) value *= 1.15;
            if (value > bestValue) {
                bestValue = value;
                bestUnit = s;
                // An upgrade that wins must clear the type, because the type is looked at first
                // below.
                bestType = -1;
            }
        }

        // Two asks make a placement: the slot is clicked first, and once the panel is placing this
        // type, the cell.
        if (bestType >= 0) {
            if (sim.panelMode == PANEL_PLACING && sim.chosenType == bestType)
                return Cell(bestCol, bestRow);
            return Slot(sim.SlotOf(bestType));
        }
        if (bestUnit >= 0) {
            // An upgrade takes up to three asks: leave placing mode, click the unit's cell to
            // select it, then press the button.
            if (sim.panelMode == PANEL_UNIT_SELECTED && sim.selectedUnit == bestUnit)
                return Upgrade();
            if (sim.panelMode == PANEL_PLACING) return Cancel();
            const Unit& unit = *sim.roster.units[bestUnit];
            return Cell(unit.x / 32, unit.y / 32);
        }
    }

    // The next wave, as early as the policy dares.
    if (!sim.waves.empty()) {
        // Reached when nothing can be bought or nothing is worth buying. Modes 0 to 2 wait until
        // the current wave has spawned, and 0 and 1 also for the field to be empty or down to
        // three enemies; any other mode presses whenever automatic waves are off.
        const bool spawning = !sim.spawnGroups.empty();
        const size_t alive = sim.roster.enemies.size();
        bool press = false;
        switch (params_.wavePress) {
            case 0: press = !spawning && alive == 0; break;
            case 1: press = !spawning && alive <= 3; break;
            case 2: press = !spawning; break;
            default: press = !sim.autoWaves; break;
        }
        if (press) return NextWave();
    }
    return std::nullopt;
}

// --- trials -----------------------------------------------------------------

namespace {

// Empty facility slots add nothing.
int FacilityHp(const BattleSim& sim) {
    int hp = 0;
    for (const auto& facility : sim.roster.facilities)
        if (facility) hp += facility->hp;
    return hp;
}

}  // namespace

double TrialOutcome::Score() const {
    // Ticks only break ties, at a billionth each: among equal wins the quicker is better, among
    // equal losses the one that held out longer.
    const double tickTerm = static_cast<double>(ticks) * 1e-9;
    if (result == kBattleWon)
        return 10.0 + static_cast<double>(hpLeft) / std::max(1, hpTotal) - tickTerm;
    // A win scores about 10 to 11, a loss 0.1 for each wave launched and at most 0.05 for hit
    // points. A win with 300 of 400 left gives 10.75; a loss in the seventh wave with nothing left
    // gives 0.7, so one more wave always outweighs the hit points.
    return wavesLaunched * 0.1 + static_cast<double>(hpLeft) / std::max(1, hpTotal) * 0.05 +
           tickTerm;
}

// The battle is taken by value, so the caller's own is not played on. fromStart tells a battle not
// yet begun from one caught in the middle of a tick; a negative stopBelowHp turns the early stop
// off.
TrialOutcome RunTrial(BattleSim sim, const BattlePolicy& policy, bool fromStart, int stopBelowHp,
                      long long maxTicks) {
    sim.listener = nullptr;  // a trial's events belong to no battle's record
    const uint32_t savedRandom = RandomState();
    TrialOutcome outcome;
    // The total comes from the stage and not from the facilities as they stand, so damage taken
    // before a trial in mid-battle lowers its score too.
    for (const Facility& facility : sim.stage.facilities) outcome.hpTotal += facility.hp;

    // The game's loop on the headless backend reads this clock: a backend of
    // its own, with no script, whose frames carry no pixels.
    HeadlessBackend clock{ReplayScript{}};
    // 0: the policy is asked after the next frame; 1: a press lands on the
    // next frame; 2: the next frame releases the button.
    int phase = 0;
    std::optional<ScreenClick> pending;
    // Without a click the phase stays 0 and the policy is asked again after the next due frame.
    const auto ask = [&] {
        pending = policy.Decide(sim);
        phase = pending ? 1 : 0;
    };

    int result = kBattleRunning;
    const long long startTicks = sim.ticksDone;
    if (fromStart) {
        sim.StartRun(clock.ClockMilliseconds());
    } else {
        // A callback of the live game: just after a frame, before the damage
        // step of its tick.
        clock.Wait(sim.now + 16);
        // The rest of the interrupted tick has to be finished before the loop starts a new pass.
        // The policy is asked first, as it would be after any other frame, and its click lands on
        // the first frame of the loop.
        ask();
        sim.DamagePhase();
        sim.FinishTick();
    }
    while (result == kBattleRunning) {
        const int now = clock.ClockMilliseconds();
        result = sim.RunPass(now, [&] {
            // Passes without a due frame take no click, so the policy acts no faster than the
            // screen is drawn.
            if (!sim.FrameDue(now)) return;
            RollShakes(sim.roster);
            // A click chosen after one frame lands on the next; the frame after that releases the
            // button, and only then is the policy asked again. So there is at most one click in
            // every two frames.
            if (phase == 1 && pending) ApplyFrameClick(sim, *pending);
            clock.Present(nullptr);
            if (phase == 1) {
                phase = 2;
            } else {
                ask();
            }
        });
        // Both early stops leave the result as the last pass gave it. A battle still running then
        // counts as not won in the score.
        if (sim.ticksDone - startTicks > maxTicks) break;
        if (stopBelowHp >= 0 && FacilityHp(sim) < stopBelowHp) break;
    }
    outcome.result = result;
    outcome.hpLeft = FacilityHp(sim);
    outcome.ticks = sim.ticksDone;
    outcome.wavesLaunched = sim.waveIndex + 1;
    for (const auto& unit : sim.roster.units)
        if (unit) outcome.placed.push_back({unit->typeIndex, unit->x / 32, unit->y / 32, unit->level});
    SeedRandom(savedRandom);
    return outcome;
}

// Tries up to 36 parameter sets in the order listed and returns the best with its outcome. The
// order matters: an earlier set wins a tie, and a good enough win ends the search before the later
// ones are tried.
BattlePlan PlanBattle(const BattleSim& sim, bool fromStart, double goodEnough) {
    std::vector<PolicyParams> candidates;
    // Every way the waves take covered before any gets more.
    for (int wavePress : {1, 0}) {
        for (double bias : {1.0, 2.5}) {
            for (double linkWeight : {1.0, 2.0}) {
                PolicyParams params;
                params.upgradeBias = bias;
                params.wavePress = wavePress;
                params.linkWeight = linkWeight;
                params.laneSpread = 0.5;
                candidates.push_back(params);
            }
        }
    }
    for (int wavePress : {1, 0, 3}) {
        for (double bias : {1.0, 2.5, 0.4}) {
            for (double spread : {0.3, 1.5}) {
                PolicyParams params;
                params.upgradeBias = bias;
                params.wavePress = wavePress;
                params.spread = spread;
                candidates.push_back(params);
            }
        }
    }
    // Armoured waves late in the battle: upgrade early for them.
    for (double bias : {1.0, 2.5}) {
        PolicyParams params;
        params.upgradeBias = bias;
        params.wavePress = 0;
        params.defenceAhead = 5;
        params.lookAhead = 6;
        candidates.push_back(params);
    }
    // Link units worth more, or less, than their share of the damage.
    for (double linkWeight : {2.0, 0.5}) {
        for (int wavePress : {1, 0}) {
            for (double bias : {1.0, 2.5}) {
                PolicyParams params;
                params.upgradeBias = bias;
                params.wavePress = wavePress;
                params.linkWeight = linkWeight;
                candidates.push_back(params);
            }
        }
    }
    BattlePlan plan;
    bool haveBest = false;
    for (const PolicyParams& params : candidates) {
        const BattlePolicy policy(sim, params);
        const int stopBelow =
            haveBest && plan.outcome.result == kBattleWon ? plan.outcome.hpLeft : -1;
        // Once a win is at hand, a trial is given up as soon as its facilities fall below what
        // that win had left: after a win with 300 hit points, a trial that drops to 299 stops.
        const TrialOutcome outcome = RunTrial(sim, policy, fromStart, stopBelow);
        ++plan.trials;
        if (!haveBest || outcome.Score() > plan.outcome.Score()) {
            plan.params = params;
            plan.outcome = outcome;
            haveBest = true;
        }
        // goodEnough is a share of all the facilities' hit points: at 0.5 with a total of 400, a
        // win with 200 left ends the search. A loss never does.
        if (plan.outcome.result == kBattleWon &&
            plan.outcome.hpLeft >= goodEnough * plan.outcome.hpTotal)
            break;
    }
    return plan;
}

// Each battle gets a unit table of its own, built anew and moved into it.
BattleSim MakeBattle(const GameState& state, const Stage& stage) {
    UnitTable table;
    table.rows = BuildUnitRows();
    return BattleSim(state, stage, std::move(table));
}
