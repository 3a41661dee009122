// The battle commands of the pad that the mouse gives by pointing at the
// panel, given without moving the pad's cursor off the field.
#pragma once

class BattleSim;

// The shoulders: the type of the next (step 1) or previous (-1) sortie slot
// after the chosen one that can be placed now, chosen as a click on its slot
// chooses it; nothing when none can.
void CycleSortieType(BattleSim& sim, int step);
