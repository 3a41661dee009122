/*
 * Walks the sortie slots as a ring, passing over empty ones, until ChooseType accepts a type.
 */
#include "battle/PadCommands.h"

#include "core/GameState.h"
#include "battle/BattleSim.h"

void CycleSortieType(BattleSim& sim, int step) {
    const bool chosen = sim.panelMode == PANEL_PLACING && sim.chosenType >= 0;
    // Starting just outside the row makes the first try slot 0 going forward, or the last slot
    // going back.
    const int from = chosen ? sim.SlotOf(sim.chosenType) : (step > 0 ? -1 : kSortieSlots);
    for (int n = 1; n <= kSortieSlots; ++n) {
        // Adding kSortieSlots before the second remainder keeps the index from going negative.
        const int slot = ((from + step * n) % kSortieSlots + kSortieSlots) % kSortieSlots;
        const int type = sim.slots[slot].typeIndex;
        if (type >= 0 && sim.ChooseType(type)) return;
    }
}
