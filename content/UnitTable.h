// The 60 unit types and the portrait sheet. Built afresh by every screen
// that needs it and never changed afterwards.
#pragma once

#include <vector>

#include "content/UnitType.h"

struct UnitTable {
    std::vector<UnitType> rows;  // indexed by typeIndex
    int portraitSheet = -1;      // "meka1.bmp"

    UnitTable() = default;
    ~UnitTable();  // deletes the portrait sheet
    UnitTable(UnitTable&& other) noexcept;
    UnitTable& operator=(UnitTable&& other) noexcept;
    UnitTable(const UnitTable&) = delete;
    UnitTable& operator=(const UnitTable&) = delete;
};

// Loads the portrait sheet (white is transparent) and fills the 60 rows.
UnitTable BuildUnitTable();
// The rows alone, without loading any picture.
std::vector<UnitType> BuildUnitRows();
UnitType GetUnitType(const UnitTable& table, int index);  // full copy
// Draws the portrait of row index at (x, y); index -1 draws nothing.
void DrawPortrait(const UnitTable& table, int index, int x, int y);
