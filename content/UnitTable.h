// The 60 unit types, and the sheet of their portraits. Built afresh by every
// screen that needs them and never changed afterwards.
#pragma once

#include <vector>

#include "content/UnitType.h"
#include "platform/Handles.h"

struct UnitTable {
    std::vector<UnitType> rows;  // indexed by typeIndex
};

// The 60 rows.
UnitTable BuildUnitTable();
std::vector<UnitType> BuildUnitRows();

// Loads the portrait sheet "meka1.bmp", white transparent.
ImageHandle LoadPortraitSheet();
// Draws the portrait of row index from the sheet at (x, y); index -1 draws
// nothing.
void DrawPortrait(const UnitTable& table, int sheet, int index, int x, int y);
