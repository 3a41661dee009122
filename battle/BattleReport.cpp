/*
 * Puts a finished battle into words from its record and the final state of the simulation.
 * BuildLossReport lists the places that fell and the enemies that got through, then runs an
 * ordered chain of tests to settle on one cause with its hint. The helpers above it supply the
 * facts for those tests, and BuildWinLine sums up a victory. The record and the simulation are
 * only read.
 */
#include "battle/BattleReport.h"

#include <algorithm>
#include <cstdlib>

#include "battle/BattleSim.h"
#include "battle/PathSearch.h"
#include "core/Translate.h"

namespace {

// The field by thirds, row by row.
const char* const kAreaNames[9] = {
    N_("左上"), N_("上"), N_("右上"), N_("左"), N_("中央"), N_("右"), N_("左下"), N_("下"), N_("右下"),
};

// The most enemy names a line lists.
constexpr size_t kMostNames = 3;
// One entry's share of the enemies through, in percent, that makes its road the cause.
constexpr int kOpenRoadShare = 60;

// Guards each lookup in the unit table; a type outside it is named "?" and does not count as
// flying.
bool IsType(int type) { return type >= 0 && type < kUnitTypeCount; }

std::string TypeName(const BattleSim& sim, int type) {
    return IsType(type) ? UnitName(sim.roster.unitTable.rows[type]) : "?";
}

bool Flies(const BattleSim& sim, int type) {
    return IsType(type) && sim.roster.unitTable.rows[type].flying;
}

struct EntryCount {
    TilePoint entry;
    int count;
};

// The entries the enemies through came from, the most used first.
std::vector<EntryCount> CountByEntry(const BattleRecord& record) {
    std::vector<EntryCount> counts;
    for (const BattleRecord::Arrival& arrival : record.arrivals) {
        auto same = [&](const EntryCount& c) { return c.entry == arrival.entry; };
        auto found = std::find_if(counts.begin(), counts.end(), same);
        if (found == counts.end()) counts.push_back({arrival.entry, 1});
        else ++found->count;
    }
    // The sort is stable, so entries with equal counts keep the order in which their first enemy
    // arrived, and the first element is the one the loss report tests.
    std::stable_sort(counts.begin(), counts.end(),
                     [](const EntryCount& a, const EntryCount& b) { return a.count > b.count; });
    return counts;
}

int DistinctEntriesLaunched(const BattleRecord& record) {
    std::vector<TilePoint> seen;
    for (const BattleRecord::Launch& launch : record.launches) {
        // A wave that found no entry cell is recorded with column -1 and must not count as an
        // entry of its own.
        if (launch.entry.col < 0) continue;
        if (std::find(seen.begin(), seen.end(), launch.entry) == seen.end()) seen.push_back(launch.entry);
    }
    return static_cast<int>(seen.size());
}

// Whether a placed unit reaches a cell of the road walked from `entry` to
// the nearest of the stage's facilities.
bool RoadCovered(const BattleSim& sim, TilePoint entry) {
    const PathGrid grid = BuildPathGrid(sim.map, false);
    std::vector<TilePoint> road;
    for (const Facility& facility : sim.stage.facilities) {
        std::vector<TilePoint> path =
            FindPath(grid, entry, TilePoint{facility.x / 32, facility.y / 32});
        // An empty path means no way to that facility. The shortest of the others is kept, and if
        // there is none the road stays empty and the answer is false.
        if (!path.empty() && (road.empty() || path.size() < road.size())) road = std::move(path);
    }
    for (const auto& slot : sim.roster.units) {
        if (!slot) continue;
        // Range is counted in steps along columns and rows, not diagonally: a unit at (3, 4) is 2
        // + 1 = 3 from cell (5, 5). Only units still on the field at the end are considered.
        const int range = RangeAt(*slot, slot->level);
        for (const TilePoint& cell : road) {
            if (std::abs(cell.col - slot->x / 32) + std::abs(cell.row - slot->y / 32) <= range)
                return true;
        }
    }
    return false;
}

// The cheapest unit still to place or upgrade, -1 when there is none.
int CheapestUse(const BattleSim& sim) {
    // -1 stands for nothing found yet, so the first cost offered is always taken.
    int cheapest = -1;
    auto consider = [&](int cost) {
        if (cheapest < 0 || cost < cheapest) cheapest = cost;
    };
    // Placing counts only while a unit slot is free and the type has units not yet placed;
    // upgrades below count even on a full field.
    if (CountPlaced(sim.roster) < kMaxUnits) {
        for (const ProductionSlot& slot : sim.slots) {
            if (IsType(slot.typeIndex) && slot.placed < slot.owned)
                consider(sim.roster.unitTable.rows[slot.typeIndex].productionCost);
        }
    }
    for (int i = 0; i < kMaxUnits; ++i) {
        if (sim.roster.units[i] && sim.roster.units[i]->level < kMaxLevel) consider(sim.UpgradeCost(i));
    }
    return cheapest;
}

}  // namespace

std::span<const char* const> AreaNames() { return kAreaNames; }

// Joins at most `most` items and marks that more follow: four names with a limit of 3 give the
// first three and the closing word, three names give no such word.
std::string ListOf(const std::vector<std::string>& items, size_t most) {
    std::string text;
    for (size_t i = 0; i < items.size() && i < most; ++i) {
        // TRANSLATORS: between two names of a list.
        if (i > 0) text += _("、");
        text += items[i];
    }
    // TRANSLATORS: after a list of names that goes on.
    if (items.size() > most) text += _(" ほか");
    return text;
}

const char* AreaName(TilePoint cell) {
    // Five cells make a third, so (12, 3) gives column 2, row 0 and the top right name. Clamping
    // puts a cell outside the map in the nearest area.
    const int col = std::clamp(cell.col, 0, kMapSize - 1) / 5;
    const int row = std::clamp(cell.row, 0, kMapSize - 1) / 5;
    return _(kAreaNames[row * 3 + col]);
}

LossReport BuildLossReport(const BattleRecord& record, const BattleSim& sim) {
    LossReport report;
    // The fallen facilities by where they stood, each place with the enemy
    // types that hit its facilities.
    struct Fallen {
        std::string area;
        int facilities = 0;
        std::vector<std::string> names;
    };
    std::vector<Fallen> fallen;
    for (int f = 0; f < kFacilitySlots && f < static_cast<int>(sim.stage.facilities.size()); ++f) {
        if (!record.fell[f]) continue;
        // The position comes from the stage's list, which shares the slot number, because the
        // roster's slot may be empty by now.
        const Facility& facility = sim.stage.facilities[f];
        const std::string area = AreaName({facility.x / 32, facility.y / 32});
        auto place = std::find_if(fallen.begin(), fallen.end(), [&](const Fallen& p) { return p.area == area; });
        // Insertion may move the vector's elements, so the iterator is replaced by the one insert
        // returns before it is used below.
        if (place == fallen.end()) place = fallen.insert(fallen.end(), Fallen{area, 0, {}});
        ++place->facilities;
        // Every arrival at this facility counts, not just the fatal one, and each name is listed
        // once per place.
        for (const BattleRecord::Arrival& arrival : record.arrivals) {
            if (arrival.facility != f) continue;
            const std::string name = TypeName(sim, arrival.type);
            if (std::find(place->names.begin(), place->names.end(), name) == place->names.end())
                place->names.push_back(name);
        }
    }
    for (const Fallen& place : fallen) {
        const std::string names = ListOf(place.names, kMostNames);
        // TRANSLATORS: where fallen facilities stood ("左上", top left), how
        // many when more than one, and the enemy types that hit them.
        report.lines.push_back(place.facilities == 1
                                   ? FormatText(_("%sの施設を壊した敵: %s"), place.area.c_str(), names.c_str())
                                   : FormatText(_("%sの施設%d棟を壊した敵: %s"), place.area.c_str(),
                                                place.facilities, names.c_str()));
    }
    const int through = static_cast<int>(record.arrivals.size());
    int flew = 0;
    for (const BattleRecord::Arrival& arrival : record.arrivals) flew += Flies(sim, arrival.type) ? 1 : 0;
    report.lines.push_back(FormatText(_("施設にたどり着いた敵 %d体（うち飛行 %d体）"), through, flew));
    const std::vector<EntryCount> entries = CountByEntry(record);
    // Without arrivals there is nothing to group, and the line is left out.
    if (!entries.empty()) {
        std::vector<std::string> items;
        for (const EntryCount& entry : entries)
            // TRANSLATORS: one entry of the list: where it lies and the enemies through from it.
            items.push_back(FormatText(_("%s %d体"), AreaName(entry.entry), entry.count));
        report.lines.push_back(FormatText(_("入口別: %s"), ListOf(items, kMostNames).c_str()));
    }

    const int cheapest = CheapestUse(sim);
    // The first test that holds decides the cause, so the order is a ranking. Moving a test
    // changes the hint for battles that match several of them.
    if (record.placements == 0) {
        report.cause = LossCause::NoUnits;
        report.hint = _("ユニットを置かずに戦いました。道のそばの地面にユニットを置いてから、次のウェーブを呼びましょう。");
    } else if (flew > 0 && 2 * flew >= through) {
        // At least half of the enemies through were fliers: 3 of 6 is enough, 2 of 5 is not.
        report.cause = LossCause::Fliers;
        report.hint = _("飛行する敵は道を通らず、施設へまっすぐ飛んできます。施設のまわりにもユニットを置きましょう。");
    } else if (DistinctEntriesLaunched(record) >= 2 && entries.size() >= 1 && entries[0].count >= 2 &&
               100 * entries[0].count >= kOpenRoadShare * through && !RoadCovered(sim, entries[0].entry)) {
        // Needs waves from two or more entries, with one letting through at least two enemies and
        // 60 percent of the total: 3 of 5 qualifies, 4 of 7 does not. The path search comes last
        // in the condition, so it runs only when the counts already fit.
        report.cause = LossCause::OpenRoad;
        report.hint = FormatText(_("%sの入口から来る道にユニットが届いていませんでした。どの道にもユニットを置きましょう。"),
                                 AreaName(entries[0].entry));
    } else if (cheapest >= 0 && sim.resources >= cheapest) {
        // Something could still be bought with what was left. A cheapest of -1 means there was
        // nothing to spend on, and the test fails.
        report.cause = LossCause::Unspent;
        report.hint = FormatText(_("資源が%d残っていました。ユニットを置くか強化して、資源は使い切りましょう。"),
                                 sim.resources);
    } else if (record.upgrades == 0) {
        // Reached only when units were placed and the remaining resources could buy nothing more.
        report.cause = LossCause::NeverUpgraded;
        report.hint = _("ユニットを一度も強化しませんでした。強化は新しく置くより安く済み、よく効きます。");
    } else {
        // What remains when no test above matched.
        report.cause = LossCause::TooMany;
        report.hint = _("敵の数に押し切られました。店で強いユニットをそろえるか、ランクを上げてから挑みましょう。");
    }
    return report;
}

std::string BuildWinLine(const BattleRecord& record, const BattleSim& sim) {
    // A roster slot that still holds a facility counts as kept.
    int kept = 0;
    for (const auto& facility : sim.roster.facilities) kept += facility ? 1 : 0;
    // The total is capped at the number of slots, the most the roster can hold.
    const int all = std::min(static_cast<int>(sim.stage.facilities.size()), kFacilitySlots);
    return FormatText(_("施設 %d/%d を守り、敵を%d体倒しました"), kept, all, record.kills);
}
