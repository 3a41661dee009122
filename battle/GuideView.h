// What the Guide (core/Guide.h) draws in a battle, over the battle's own
// picture and without taking any click: the wave count and the time to the
// next automatic wave in the panel, the hovered wave of the strip (its
// enemies, their level and way, its entries marked on the field), a mark on
// each entry cell as a wave comes in, the banner of the pause that lets the
// player act, and the report under the result box.
#pragma once

#include "ui/ScreenRect.h"

class Battle;

// Where it draws.
// The wave count from the left, the time to the next wave up to the right,
// on the line between the next-wave button and the slots.
constexpr int kWaveCountY = 66;
constexpr int kWaveCountLeft = 485, kWaveCountRight = 636;
constexpr int kWaveTimeLeft = 570;  // where the time may start at the widest
// The hovered wave, over the information area: lines from kWaveInfoX, the
// count and level beside the icon; the entries wrapped to the box's width.
constexpr ScreenRect kWaveInfoBox{480, 200, 160, 160};
constexpr int kWaveInfoX = 490;
constexpr int kWaveInfoTextX = 528;
constexpr int kWaveInfoEntryLines = 3;
// The pause banner along the field's bottom: the title, then two lines
// from kPauseTextX.
constexpr ScreenRect kPauseBanner{0, 444, 480, 36};
constexpr int kPauseTextX = 100;
// Under the result box (180, 220)-(390, 260): the won battle's line, the
// lost battle's report. The report's texts are wrapped in kReportTextWidth
// from kReportTextX (DrawWrappedText's), each fact in two lines at most,
// the hint in three.
constexpr ScreenRect kWinLineBox{120, 264, 330, 24};
constexpr ScreenRect kLossReportBox{20, 266, 440, 210};
constexpr int kReportTextX = kLossReportBox.x + 3;
constexpr int kReportTextWidth = kLossReportBox.w - 6;
constexpr int kReportLineHeight = 14;
constexpr int kReportFactLines = 2, kReportHintLines = 3;
// Ticks an entry stays marked after its wave came in (3 seconds at 1x).
constexpr long long kEntryMarkTicks = 60;

// Over a drawn frame of the battle, after the panel.
void DrawGuide(Battle& battle);
// The banner of a paused battle in which the player may act.
void DrawGuidePauseBanner(Battle& battle);
// Under the result box: the report of a lost battle, the line of a won one.
void DrawGuideResult(Battle& battle, int result);
