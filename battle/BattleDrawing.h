// Drawing of the battle's objects: facilities with their HP bars, placed
// units with their labels, enemies with HP bars, marks and the dodge label,
// shots and blasts, with the battle's pictures and fonts. Held units shake
// (battle/Shaking.h).
#pragma once

#include "battle/BattleArt.h"
#include "battle/BattleSim.h"

void DrawBattleObjects(const BattleArt& art, BattleSim& sim);
