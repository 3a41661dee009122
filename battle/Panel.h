// The right-hand battle panel: wave strip and next-wave button, production
// slots and resources, the information area, the recall and upgrade
// commands, the speed buttons; and the player's clicks on the field.
#pragma once

#include "content/UnitType.h"

class Battle;

// Layout of the panel, window pixels.
constexpr int kPanelLeft = 480;
constexpr int kNextWaveButtonY = 40;
constexpr int kSpeedButtonY = 460;
constexpr int kSpeedButtonWidth = 40;
constexpr int kRecallButtonX = 490;
constexpr int kUpgradeButtonX = 560;
constexpr int kCommandButtonY = 435;

// Top-left of production slot i (0..7).
inline int SlotX(int i) { return 484 + 38 * (i % 4); }
inline int SlotY(int i) { return 95 + 35 * (i / 4); }

// Draws the panel for the current panel mode and handles the clicks.
void UpdatePanel(Battle& battle);

// 1 idle, 2 hovered, 3 clicked.
int BattleButton(Battle& battle, int width, const char* label, int x, int y, int height);
// The highlighted form, without input.
void BattleButtonLit(Battle& battle, int width, const char* label, int x, int y, int height);
