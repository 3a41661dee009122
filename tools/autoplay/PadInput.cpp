#include "tools/autoplay/PadInput.h"

#include "platform/PadNames.h"
#include "core/GameState.h"
#include "battle/BattleSim.h"
#include "battle/PanelLayout.h"
#include "shell/PadFocus.h"

namespace {

using Lines = std::vector<std::string>;

std::string Pad(int button) { return "pad " + PadButtonName(button); }

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The presses that take the focus to `at`; false when none do.
bool FocusTo(ScreenPoint at, Lines& lines, std::string& name) {
    std::vector<int> presses;
    if (!PadFocusRoute(at, presses, name)) return false;
    for (int press : presses) lines.push_back(Pad(press));
    return true;
}

// The presses of a shoulder (step 1 the right, -1 the left) that cycle
// the chosen type to the one in `slot`, as CycleSortieType steps: each press
// stops at the next slot whose type can be placed. 0 when a slot on the way
// might turn placeable before the press is taken, its type short of the
// resources only (they grow as enemies fall); one that can be placed now
// stays so, one with no type or every copy placed stays passed.
int ShoulderPresses(const BattleSim& sim, int slot, int step) {
    const bool chosen = sim.panelMode == PANEL_PLACING && sim.chosenType >= 0;
    const int from = chosen ? sim.SlotOf(sim.chosenType) : (step > 0 ? -1 : kSortieSlots);
    int presses = 1;
    for (int n = 1; n <= kSortieSlots; ++n) {
        const int s = ((from + step * n) % kSortieSlots + kSortieSlots) % kSortieSlots;
        if (s == slot) return presses;
        const ProductionSlot& passed = sim.slots[s];
        if (passed.typeIndex < 0 || passed.placed >= passed.owned) continue;
        if (!sim.CanProduce(passed.typeIndex)) return 0;
        ++presses;
    }
    return 0;
}

int SlotAt(int x, int y) {
    for (int i = 0; i < kSortieSlots; ++i)
        if (OverSlot(i, x, y)) return i;
    return -1;
}

}  // namespace

bool PadMenuPress(ScreenPoint at, bool anywhere, Lines& lines) {
    std::string name;
    Lines presses;
    const bool placed = FocusTo(at, presses, name);
    if (!placed && !anywhere) return false;
    lines.insert(lines.end(), presses.begin(), presses.end());
    lines.push_back("frames 1");
    lines.push_back(Pad(placed && EndsWith(name, ".back") ? PAD_B : PAD_A));
    lines.push_back("frames 2");
    return true;
}

bool PadBattleClick(const BattleSim& sim, const ScreenClick& click, Lines& lines) {
    // The shortcuts act as the game takes its next pump, after the tick whose
    // frame would have taken the click: that frame goes by first. (A trigger
    // would change the speed after that tick's end, where the click changes
    // it within the tick, so the speeds are pressed through the focus.)
    const auto shortcut = [&lines](const Lines& presses) {
        lines.push_back("frames 1");
        lines.insert(lines.end(), presses.begin(), presses.end());
        lines.push_back("frames 1");
        return true;
    };
    if (click.right) return shortcut({Pad(PAD_B)});
    if (OverButton(kNextWaveButton, click.x, click.y)) return shortcut({Pad(PAD_Y)});
    if (OverButton(kUpgradeButton, click.x, click.y) && sim.panelMode == PANEL_UNIT_SELECTED) {
        lines.insert(lines.end(), {Pad(PAD_X), Pad(PAD_A), "frames 2"});
        return true;
    }
    const int slot = SlotAt(click.x, click.y);
    if (slot >= 0) {
        const int right = ShoulderPresses(sim, slot, 1), left = ShoulderPresses(sim, slot, -1);
        if (right > 0 || left > 0) {
            const bool useRight = right > 0 && (left == 0 || right <= left);
            return shortcut(Lines(static_cast<size_t>(useRight ? right : left),
                                  Pad(useRight ? PAD_RIGHT_SHOULDER : PAD_LEFT_SHOULDER)));
        }
    }
    // A click at the next drawn frame, as the mouse's press before it.
    std::string name;
    if (!FocusTo({click.x, click.y}, lines, name)) return false;
    lines.insert(lines.end(), {Pad(PAD_A), "frames 2"});
    return true;
}
