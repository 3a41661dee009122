// Drawing of the battle's objects: facilities with their HP bars, placed
// units with their labels, enemies with HP bars, marks and the dodge label,
// shots and blasts. Held units shake, which draws from the random generator.
#pragma once

#include "battle/BattleSim.h"

void DrawBattleObjects(BattleSim& sim);
