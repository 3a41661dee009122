// The battle's own level-dependent values of a unit (shots and blasts) and
// the one way a unit's level changes. The shared ones (attack, defence,
// maximum HP, link power and radius, range) are in content/UnitType.h.
#pragma once

#include "content/UnitType.h"

// Pixels per tick of a shot fired at level L.
int ShotSpeedAt(const UnitType& unit, int level);
// Pixels a shot fired at level L may travel.
int TravelAt(const UnitType& unit, int level);
// Blast size in pixels at level L.
int BlastWidthAt(const UnitType& unit, int level);
int BlastHeightAt(const UnitType& unit, int level);
// Moves the unit to newLevel (at most 20); its HP grows by the difference of
// the two growth terms, capped at the new maximum.
void SetLevel(UnitType& unit, int newLevel);
