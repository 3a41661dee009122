/*
 * Adds up a stage's waves and words the result as lines of text. StageSummaryLines calls
 * SummarizeStage, which calls SummarizeWave for each wave and merges the results by enemy type.
 * Nothing is kept between calls; the stage and unit rows are only read. A wave whose type has no
 * unit row still counts as a wave, but with no enemies, and its type is shown as "?".
 */
#include "content/StageSummary.h"

#include <algorithm>

#include "core/Translate.h"

namespace {

bool IsType(int type, const std::vector<UnitType>& units) {
    return type >= 0 && type < static_cast<int>(units.size());
}

}  // namespace

WaveSummary SummarizeWave(const Stage& stage, int wave, const std::vector<UnitType>& units) {
    WaveSummary summary;
    if (wave < 0 || wave >= static_cast<int>(stage.waves.size())) return summary;
    const Wave& row = stage.waves[wave];
    summary.type = row.unitType;
    summary.level = row.level;
    if (IsType(row.unitType, units)) {
        const UnitType& type = units[row.unitType];
        // Cut wave by wave, before any adding up: two waves of 3 at a factor of 0.5 bring 1 each,
        // so 2 in all, not 3.
        summary.count = static_cast<int>(row.count * type.waveCountFactor);
        summary.flying = type.flying;
    }
    summary.entries = row.entrances.empty() ? stage.entrances : row.entrances;
    return summary;
}

StageSummary SummarizeStage(const Stage& stage, const std::vector<UnitType>& units) {
    StageSummary summary;
    summary.waves = static_cast<int>(stage.waves.size());
    for (int w = 0; w < summary.waves; ++w) {
        const WaveSummary wave = SummarizeWave(stage, w, units);
        summary.enemies += wave.count;
        if (wave.flying) summary.fliers += wave.count;
        auto same = [&](const StageEnemy& e) { return e.type == wave.type; };
        auto found = std::find_if(summary.types.begin(), summary.types.end(), same);
        if (found == summary.types.end()) {
            // The counts start at 0 because the lines below add this wave too, like any later one
            // of its type. `found` is taken anew, since push_back may move the elements.
            summary.types.push_back({wave.type, 0, 0, wave.level, wave.level, wave.flying});
            found = summary.types.end() - 1;
        }
        found->count += wave.count;
        found->waves += 1;
        found->lowestLevel = std::min(found->lowestLevel, wave.level);
        found->highestLevel = std::max(found->highestLevel, wave.level);
    }
    return summary;
}

std::vector<SummaryLine> StageSummaryLines(const Stage& stage, const std::vector<UnitType>& units) {
    const StageSummary summary = SummarizeStage(stage, units);
    std::vector<SummaryLine> lines;
    // TRANSLATORS: the first line of a stage's enemies: its waves and enemies in all.
    lines.push_back({FormatText(_("全%dウェーブ 敵%d体"), summary.waves, summary.enemies), -1, false});
    for (const StageEnemy& enemy : summary.types) {
        const std::string name = IsType(enemy.type, units) ? UnitName(units[enemy.type]) : "?";
        // TRANSLATORS: an enemy type of a stage and how many come in all; the
        // second form for fliers.
        const char* format = enemy.flying ? _("%s ×%d 飛行") : _("%s ×%d");
        lines.push_back({FormatText(format, name.c_str(), enemy.count), enemy.type, enemy.flying});
    }
    return lines;
}
