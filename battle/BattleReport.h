// The Guide's few lines after a battle (core/Guide.h), built from what the
// battle's record saw (BattleRecord) and how the battle ended: after a loss,
// which facility fell to which enemy types, how many enemies got through,
// how many of them flew, from which entries, and one hint chosen by the
// cause; after a win, the facilities kept and the enemies destroyed. Texts
// are in the language in use.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "battle/BattleRecord.h"
#include "content/TilePoint.h"

class BattleSim;

// Why the battle was lost, as far as the record tells: the hint's subject,
// the first that applies in this order.
enum class LossCause {
    NoUnits,        // no unit was placed
    Fliers,         // fliers made up half or more of the enemies that got through
    OpenRoad,       // most got through from one entry whose road no unit reached
    Unspent,        // the resources left would have bought a unit or an upgrade
    NeverUpgraded,  // units were placed and none was upgraded
    TooMany,        // none of these
};

struct LossReport {
    std::vector<std::string> lines;  // the facts, one line each
    std::string hint;                // one paragraph, wrapped where drawn
    LossCause cause = LossCause::TooMany;
};

LossReport BuildLossReport(const BattleRecord& record, const BattleSim& sim);
std::string BuildWinLine(const BattleRecord& record, const BattleSim& sim);

// Where on the field a cell lies, by thirds: "左上" (top left) .. "右下",
// in the language in use; AreaNames are the nine untranslated, row by row.
const char* AreaName(TilePoint cell);
std::span<const char* const> AreaNames();

// "a、b、c" in the language in use, " ほか" (and more) after the first `most`
// when the list goes on.
std::string ListOf(const std::vector<std::string>& items, size_t most);
