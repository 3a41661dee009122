// The right-hand battle panel: wave strip and next-wave button, production
// slots and resources, the information area, the recall and upgrade
// commands, the speed buttons; and the player's clicks on the field.
#pragma once

#include "battle/PanelLayout.h"

class Battle;

// Draws the panel for the current panel mode and handles the clicks.
void UpdatePanel(Battle& battle);

// A button of the panel: true while the mouse is over it (drawn hovered).
bool BattleButton(Battle& battle, const ScreenRect& rect, const char* label);
// The highlighted form, without input.
void BattleButtonLit(Battle& battle, const ScreenRect& rect, const char* label);
