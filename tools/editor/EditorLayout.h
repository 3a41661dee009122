// Where everything stands in the editor's window, in frame pixels: the map,
// the tool bar, the wave list and the side panel. Tests click these places.
#pragma once

#include "content/Stage.h"
#include "ui/ScreenRect.h"

namespace editor_layout {

constexpr int kWidth = 960;
constexpr int kHeight = 600;

// The map's top-left corner; cells are 32 pixels.
constexpr int kMapX = 16;
constexpr int kMapY = 44;
constexpr ScreenPoint Cell(int col, int row) { return {kMapX + 32 * col + 16, kMapY + 32 * row + 16}; }

// The top bar: one button per command, kBarButton pixels wide.
constexpr int kBarY = 8;
constexpr int kBarButtonW = 88;
constexpr int kBarButtonH = 26;
constexpr ScreenRect BarButton(int i) { return {16 + i * (kBarButtonW + 6), kBarY, kBarButtonW, kBarButtonH}; }

// Under the map: the tools, then the tile set, look and HP steppers.
constexpr int kToolY = kMapY + 32 * kMapSize + 10;  // 534
constexpr int kToolW = 76;
constexpr ScreenRect ToolButton(int i) { return {16 + i * (kToolW + 4), kToolY, kToolW, 24}; }
constexpr int kStepY = kToolY + 30;  // 564
// Stepper i: its label at x, its "-" and "+" buttons after it.
constexpr int kStepW = 160;
constexpr ScreenRect StepMinus(int i) { return {16 + i * kStepW + 96, kStepY, 24, 24}; }
constexpr ScreenRect StepPlus(int i) { return {16 + i * kStepW + 124, kStepY, 24, 24}; }

// The side panel, right of the map.
constexpr int kPanelX = 520;
constexpr int kPanelW = 424;
// The stage's fields, one row each: name, title (ja), title (en), reward,
// rank, music; each row's buttons at its right end.
constexpr int kFieldY = 44;
constexpr int kFieldH = 24;
constexpr ScreenRect FieldRow(int i) { return {kPanelX, kFieldY + i * kFieldH, kPanelW, kFieldH - 2}; }
constexpr ScreenRect FieldMinus(int i) { return {kPanelX + kPanelW - 52, kFieldY + i * kFieldH, 24, kFieldH - 2}; }
constexpr ScreenRect FieldPlus(int i) { return {kPanelX + kPanelW - 26, kFieldY + i * kFieldH, 24, kFieldH - 2}; }

// The wave list: kWaveRows rows of kWaveRowH pixels, scrolled by a page.
constexpr int kWaveListY = kFieldY + 6 * kFieldH + 26;  // 214
constexpr int kWaveRowH = 22;
constexpr int kWaveRows = 8;
constexpr ScreenRect WaveRow(int i) { return {kPanelX, kWaveListY + i * kWaveRowH, kPanelW - 30, kWaveRowH - 2}; }
constexpr ScreenRect WavePageUp() { return {kPanelX + kPanelW - 26, kWaveListY, 24, 40}; }
constexpr ScreenRect WavePageDown() {
    return {kPanelX + kPanelW - 26, kWaveListY + kWaveRows * kWaveRowH - 42, 24, 40};
}
// The selected wave's commands, under the list.
constexpr int kWaveEditY = kWaveListY + kWaveRows * kWaveRowH + 4;  // 398
constexpr int kWaveButtons = 10;
constexpr ScreenRect WaveButton(int i) { return {kPanelX + i * 42, kWaveEditY, 40, 22}; }

// Test play: the sortie's eight slots and the resources.
constexpr int kSortieY = kWaveEditY + 30;  // 428
constexpr ScreenRect SortieSlot(int i) { return {kPanelX + 96 + i * 40, kSortieY, 36, 36}; }
constexpr int kResourcesY = kSortieY + 42;  // 470
// The resources' "-" and "+", then the rank's label and its own.
constexpr ScreenRect ResourcesMinus() { return {kPanelX + 180, kResourcesY, 24, 22}; }
constexpr ScreenRect ResourcesPlus() { return {kPanelX + 206, kResourcesY, 24, 22}; }
constexpr int kTestRankX = kPanelX + 250;
constexpr ScreenRect TestRankMinus() { return {kPanelX + kPanelW - 52, kResourcesY, 24, 22}; }
constexpr ScreenRect TestRankPlus() { return {kPanelX + kPanelW - 26, kResourcesY, 24, 22}; }

// The warnings and the last message, at the panel's foot.
constexpr int kWarningsY = kResourcesY + 28;  // 498
constexpr int kLineH = 13;
constexpr int kWarningLines = 5;
constexpr int kStatusY = kHeight - 2 * kLineH - 6;  // two lines
// A wave's row: its icon, its line, and how many own entries it has at the
// row's right end.
constexpr int kWaveTextX = 38;
constexpr int kWaveEntriesW = 84;

// During a test play the battle fills the frame's top-left 640 x 480; the
// button that leaves it stands right of it.
constexpr ScreenRect LeaveTestPlay() { return {660, 20, 280, 32}; }

}  // namespace editor_layout
