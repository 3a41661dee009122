/*
 * Turns a left click at a window pixel into calls on the battle simulation, and works out from the
 * battle clock where the wave strip stands. ApplyLeftClick lets the simulation handle the enemy
 * mark first, then offers the same pixel to the parts listed for the panel mode, and PartClick
 * passes it to hit tests that act on a match. No state is kept here: the tests read the simulation
 * afresh, so one part's action can change what a later part finds.
 */
#include "battle/PanelLayout.h"

#include <array>

#include "battle/BattleSim.h"

namespace {

bool IsType(int type) { return type >= 0 && type < kUnitTypeCount; }

using P = PanelPart;
constexpr std::array kIdleParts{P::WaveBar, P::Slots, P::HoverInfo};
constexpr std::array kPlacingParts{P::Placement, P::WaveBar, P::Slots, P::ChosenInfo};
constexpr std::array kSelectedParts{P::RangeCircle, P::WaveBar, P::HoverInfo, P::CommandArea,
                                    P::Slots};
constexpr std::array kMarkedParts{P::WaveBar, P::HoverInfo, P::MarkedEnemy, P::Slots};

}  // namespace

std::span<const PanelPart> PanelParts(int panelMode) {
    switch (panelMode) {
        case PANEL_IDLE: return kIdleParts;
        case PANEL_PLACING: return kPlacingParts;
        case PANEL_UNIT_SELECTED: return kSelectedParts;
        case PANEL_ENEMY_MARKED: return kMarkedParts;
        default: return {};
    }
}

namespace {

// The strip moves while a next wave is to come.
bool StripMoves(const BattleSim& sim) {
    return sim.waveIndex >= 0 && sim.waveIndex + 1 < static_cast<int>(sim.waveTypes.size());
}
// The shift grows from 0, one full wave interval before the launch, to 50, one icon step, at the
// launch; halfway it is -25 + 50 = 25. A higher speed factor shortens the interval.
int StripShiftAt(const BattleSim& sim, int clock) {
    return (clock - sim.nextWaveTime) * 50 / (kWaveTimerMs / sim.SpeedFactor()) + 50;
}

}  // namespace

WaveStrip WaveStripNow(const BattleSim& sim) {
    WaveStrip strip;
    if (sim.waveIndex < 0) return strip;
    strip.first = sim.waveIndex;
    if (StripMoves(sim)) strip.shift = StripShiftAt(sim, sim.now);
    return strip;
}

int WaveStripMovesAt(const BattleSim& sim) {
    if (!StripMoves(sim)) return BattleSim::kNever;
    const int shift = StripShiftAt(sim, sim.now);
    // Rounding to whole pixels can hold the shift over several clock values, so the scan steps on
    // until it changes; starting past now keeps the answer in the future.
    int clock = sim.now + 1;
    while (clock <= sim.nextWaveTime && StripShiftAt(sim, clock) == shift) ++clock;
    return clock;
}

int WaveAtStrip(const BattleSim& sim, int x, int y) {
    if (x < kPanelLeft || x >= 640 || y < 0 || y >= kWaveStripHeight) return -1;
    const WaveStrip strip = WaveStripNow(sim);
    const int waveCount = static_cast<int>(sim.waveTypes.size());
    // Each wave's place runs from its icon's left edge to the next icon's.
    for (int i = 0; i < kWaveStripShown && strip.first + i < waveCount; ++i) {
        // With shift 25 the first place covers x 464 to 513, partly left of the panel edge; with
        // shift 0 it starts at 489, and x 480 to 488 belong to no wave.
        const int left = kWaveStripX - strip.shift + kWaveStripStep * i;
        if (left <= x && x < left + kWaveStripStep) return strip.first + i;
    }
    return -1;
}

void NextWaveClick(BattleSim& sim, int x, int y) {
    if (OverButton(kNextWaveButton, x, y)) sim.PressNextWave();
}

void SpeedClick(BattleSim& sim, int i, int x, int y) {
    if (i != sim.speedIndex && OverButton(SpeedButton(i), x, y)) sim.SetSpeed(i);
}

void SlotClick(BattleSim& sim, int i, int x, int y) {
    const int type = sim.slots[i].typeIndex;
    if (IsType(type) && OverSlot(i, x, y)) sim.ChooseType(type);
}

void HoverClick(BattleSim& sim, int x, int y) {
    const int col = x / 32, row = y / 32;
    if (UnitSlotAt(sim.roster, col, row) >= 0) sim.SelectUnitAt(col, row);
}

void PlacementClick(BattleSim& sim, int x, int y) {
    // The field test comes first, so the divisions yield only cells 0 to 14.
    if (OverField(x, y) && IsBuildable(sim.field, x / 32, y / 32)) sim.ClickPlacement(x, y);
}

bool RecallClick(BattleSim& sim, int x, int y) {
    const int slot = sim.selectedUnit;
    if (slot < 0 || !sim.roster.units[slot] || !OverButton(kRecallButton, x, y)) return false;
    sim.RecallSelected();
    return true;
}

bool UpgradeClick(BattleSim& sim, int x, int y) {
    const int slot = sim.selectedUnit;
    if (slot < 0 || !sim.roster.units[slot] || !OverButton(kUpgradeButton, x, y)) return false;
    if (sim.resources < sim.UpgradeCost(slot) || sim.roster.units[slot]->level + 1 > kMaxLevel)
        return false;
    sim.UpgradeSelected();
    return true;
}

void PartClick(BattleSim& sim, PanelPart part, int x, int y) {
    switch (part) {
        case PanelPart::Placement: PlacementClick(sim, x, y); break;
        case PanelPart::WaveBar:
            NextWaveClick(sim, x, y);
            for (int i = 0; i < kSpeedCount; ++i) SpeedClick(sim, i, x, y);
            break;
        case PanelPart::Slots:
            for (int i = 0; i < kSortieSlots; ++i) SlotClick(sim, i, x, y);
            break;
        case PanelPart::HoverInfo: HoverClick(sim, x, y); break;
        case PanelPart::CommandArea:
            RecallClick(sim, x, y);
            // Tested after the recall, with the selection read again; the two buttons do not
            // overlap, so one click presses at most one of them.
            UpgradeClick(sim, x, y);
            break;
        default: break;
    }
}

void ApplyLeftClick(BattleSim& sim, int x, int y) {
    sim.ClickMark(x, y);
    // The mode is read once, after the mark: if a part's click changes it, the remaining parts of
    // the old list still get the click.
    for (PanelPart part : PanelParts(sim.panelMode)) PartClick(sim, part, x, y);
}
