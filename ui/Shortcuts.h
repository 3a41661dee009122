// The keyboard shortcuts and the game controller's: which key or pad button
// does what, and where. The one table of key bindings and the one of pad
// bindings; the help overlay and the README list them.
#pragma once

#include <span>
#include <string>
#include <vector>

enum class ShortcutAction {
    Pause,       // the battle stops and goes on again
    NextWave,    // as the panel's next-wave button
    Speed,       // as the panel's speed button `value` (0..3)
    SpeedStep,   // the next faster (`value` 1) or slower (-1) speed, if any
    Cancel,      // as the right button: the placing, selection or mark ends
    Help,        // the help overlay
    Settings,    // the settings overlay
    Screenshot,  // the shown frame into a PNG file
    CycleType,   // the next (`value` 1) or previous (-1) sortie type that can be placed
    Halt,        // the battle pauses, if it is not paused already (the pad is gone)
};

enum class ShortcutPlace {
    Battle,    // only while a battle runs
    Elsewhere, // only outside battles
    Anywhere,
};

struct Shortcut {
    int key;  // platform/KeyNames.h; a pad button (platform/PadNames.h) in PadShortcuts
    ShortcutAction action;
    int value;
    ShortcutPlace place;
};

std::span<const Shortcut> Shortcuts();
// What the key does, in a battle or outside; nullptr when nothing.
const Shortcut* ShortcutForKey(int key, bool inBattle);
// The pad's table, as the settings bound it.
std::span<const Shortcut> PadShortcuts();
// What the pad's button does, in a battle or outside; nullptr when nothing.
const Shortcut* ShortcutForPadButton(int button, bool inBattle);
// The names the settings file binds the pad's table by ("pad_pause", ...),
// in the table's order.
std::vector<std::string> PadBindingNames();
// The pad's button for the binding of that name; false (and nothing
// changed) for an unknown name or no button.
bool BindPadButton(const std::string& setting, int button);
// Every pad binding as it comes.
void ResetPadBindings();

// A battle shows itself to the shortcuts while it runs.
void SetBattleRunning(bool running);
bool BattleRunning();
// The battle's own shortcuts, queued by the program's key handling and taken
// by the battle at its next drawn frame, oldest first; false when none.
void QueueBattleShortcut(const Shortcut& shortcut);
bool TakeBattleShortcut(Shortcut& shortcut);
