// A weapon's shots: firing from the pool with its cooldown, and one tick of
// flight.
#pragma once

#include "content/UnitType.h"

constexpr int kBlastTicks = 32;  // a blast lasts this many ticks

// One tick of flight; the shot ends when it leaves the field or has
// travelled its distance.
void MoveShot(Shot& shot);
// The unit fires at the angle (radians) if its cooldown has run out and a
// shot of its pool is free; draws the shot's id. A mine is laid as a blast.
void FireShot(UnitType& unit, double angle);
