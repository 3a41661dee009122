// What the status screen lists: one row per unit type, numbered from 1, with
// the name of owned types and "------" (greyed) for the others.
#pragma once

#include <string>
#include <vector>

#include "content/UnitType.h"
#include "core/GameState.h"

struct StatusRow {
    std::string text;  // "1.ブライラ" or "2.------"
    bool owned;
};

std::vector<StatusRow> StatusUnitRows(const GameState& state, const std::vector<UnitType>& units);
