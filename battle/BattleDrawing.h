// Drawing of the battle's objects: facilities with their HP bars, placed
// units with their labels, enemies with HP bars, marks and the dodge label,
// shots and blasts. Held units shake (battle/Shaking.h).
#pragma once

#include "battle/BattleSim.h"

void DrawBattleObjects(BattleSim& sim);
