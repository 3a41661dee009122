// Where the battle panel's buttons and slots stand and what a left click at a
// window pixel does to each of them: the panel calls these while it draws,
// the autoplayer's planner and the tests call them without drawing.
#pragma once

#include <span>

#include "ui/ScreenRect.h"

class BattleSim;

constexpr int kPanelLeft = 480;
constexpr int kNextWaveButtonY = 40;
constexpr int kSpeedButtonY = 460;
constexpr int kSpeedButtonWidth = 40;
constexpr int kRecallButtonX = 490;
constexpr int kUpgradeButtonX = 560;
constexpr int kCommandButtonY = 435;
constexpr int kSlotSize = 32;
constexpr int kSpeedCount = 4;  // one button per speed

constexpr ScreenRect kNextWaveButton{kPanelLeft, kNextWaveButtonY, 160, 24};
constexpr ScreenRect kRecallButton{kRecallButtonX, kCommandButtonY, 60, 20};
constexpr ScreenRect kUpgradeButton{kUpgradeButtonX, kCommandButtonY, 60, 20};
constexpr ScreenRect SpeedButton(int i) {
    return {kPanelLeft + kSpeedButtonWidth * i, kSpeedButtonY, kSpeedButtonWidth, 20};
}

// Top-left of production slot i (0..7).
constexpr int SlotX(int i) { return 484 + 38 * (i % 4); }
constexpr int SlotY(int i) { return 95 + 35 * (i / 4); }
constexpr ScreenRect SlotRect(int i) { return {SlotX(i), SlotY(i), kSlotSize, kSlotSize}; }

// A button reacts inside its frame; a slot inside its icon's edges; the field
// inside the window's left square.
constexpr bool OverButton(const ScreenRect& r, int x, int y) {
    return r.x + 1 < x && x < r.x + r.w - 1 && r.y + 1 < y && y < r.y + r.h - 1;
}
constexpr bool OverSlot(int i, int x, int y) {
    return SlotX(i) < x && x < SlotX(i) + kSlotSize && SlotY(i) < y && y < SlotY(i) + kSlotSize;
}
constexpr bool OverField(int x, int y) { return 0 < x && x < kPanelLeft && 0 < y && y < 480; }

// The wave strip along the panel's top, 40 pixels high: the icon of its i-th
// wave from `first` stands at x = kWaveStripX - shift + kWaveStripStep * i,
// for the four waves from `first`; the strip slides left by `shift` pixels
// as the next launch draws near.
constexpr int kWaveStripHeight = 40;
constexpr int kWaveStripX = 489;
constexpr int kWaveStripStep = 50;
constexpr int kWaveStripShown = 4;
struct WaveStrip {
    int first = 0;
    int shift = 0;
};
WaveStrip WaveStripNow(const BattleSim& sim);
// When the strip next moves by itself: the earliest clock time after the
// last pass's at which its shift differs (the launch itself at the latest);
// BattleSim::kNever while it stands.
int WaveStripMovesAt(const BattleSim& sim);
// The wave (0-based) whose place on the strip holds pixel (x, y), -1 none.
int WaveAtStrip(const BattleSim& sim, int x, int y);

// Where a player presses a field cell: its middle.
constexpr ScreenPoint CellMiddle(int col, int row) { return {32 * col + 16, 32 * row + 16}; }

// The parts of the panel, each drawn (and clicked) in the order the panel
// mode lists them.
enum class PanelPart {
    Placement,    // the range disc under the mouse; a click places
    RangeCircle,  // the selected unit's reach
    WaveBar,      // wave strip, next-wave and speed buttons
    Slots,        // production slots and resources
    HoverInfo,    // what stands under the mouse; a click on a unit selects it
    CommandArea,  // recall and upgrade of the selected unit
    ChosenInfo,   // the type chosen for placing
    MarkedEnemy,  // the marked enemy
};
std::span<const PanelPart> PanelParts(int panelMode);

// What a left click at (x, y) does to one button or part.
void NextWaveClick(BattleSim& sim, int x, int y);
void SpeedClick(BattleSim& sim, int i, int x, int y);  // the lit one takes none
void SlotClick(BattleSim& sim, int i, int x, int y);
void HoverClick(BattleSim& sim, int x, int y);
void PlacementClick(BattleSim& sim, int x, int y);
bool RecallClick(BattleSim& sim, int x, int y);   // true when pressed
bool UpgradeClick(BattleSim& sim, int x, int y);  // true when the unit went up
void PartClick(BattleSim& sim, PanelPart part, int x, int y);

// One drawn frame's left click at (x, y): the enemy mark, then the panel's
// parts in their order.
void ApplyLeftClick(BattleSim& sim, int x, int y);
