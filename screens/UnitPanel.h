// The unit panel: the framed portrait-and-figures box of one unit type that
// the store, the sortie selection and the status screen show for the type
// under the mouse.
#pragma once

#include <string>
#include <vector>

#include "content/UnitTable.h"

// Width and height of the panel's frame; the player text is wrapped below it
// from y + 185.
constexpr int kUnitPanelWidth = 240;
constexpr int kUnitPanelHeight = 230;

// The figure lines the panel shows for a unit type, in order: attack, range,
// attack speed, link power (only when above 0) and production cost. The
// owned count follows two lines further down.
std::vector<std::string> UnitPanelFigures(const UnitType& unit);

// Draws the panel of table row typeIndex at (x, y): white frame, dark face,
// the portrait from the portrait sheet at (x+5, y+5), the figures at x+140 one font size apart, the
// owned line ("%d 機所持", red when count is 0) and the type's player text.
void DrawUnitPanel(const UnitTable& table, int portraitSheet, int x, int y, int typeIndex, int count,
                   int font);
