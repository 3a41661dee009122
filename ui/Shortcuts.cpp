#include "ui/Shortcuts.h"

#include <deque>

#include "platform/KeyNames.h"
#include "platform/PadNames.h"

namespace {

constexpr Shortcut kShortcuts[] = {
    {KEY_SPACE, ShortcutAction::Pause, 0, ShortcutPlace::Battle},
    {'P', ShortcutAction::Pause, 0, ShortcutPlace::Battle},
    {'N', ShortcutAction::NextWave, 0, ShortcutPlace::Battle},
    {'1', ShortcutAction::Speed, 0, ShortcutPlace::Battle},
    {'2', ShortcutAction::Speed, 1, ShortcutPlace::Battle},
    {'3', ShortcutAction::Speed, 2, ShortcutPlace::Battle},
    {'4', ShortcutAction::Speed, 3, ShortcutPlace::Battle},
    {KEY_ESCAPE, ShortcutAction::Cancel, 0, ShortcutPlace::Battle},
    {KEY_F1, ShortcutAction::Help, 0, ShortcutPlace::Anywhere},
    {KEY_F2, ShortcutAction::Settings, 0, ShortcutPlace::Anywhere},
    {KEY_ESCAPE, ShortcutAction::Settings, 0, ShortcutPlace::Elsewhere},
    {KEY_F12, ShortcutAction::Screenshot, 0, ShortcutPlace::Anywhere},
};

constexpr Shortcut kPadShortcuts[] = {
    {PAD_START, ShortcutAction::Pause, 0, ShortcutPlace::Battle},
    {PAD_Y, ShortcutAction::NextWave, 0, ShortcutPlace::Battle},
    {PAD_LEFT_TRIGGER, ShortcutAction::SpeedStep, -1, ShortcutPlace::Battle},
    {PAD_RIGHT_TRIGGER, ShortcutAction::SpeedStep, 1, ShortcutPlace::Battle},
    {PAD_B, ShortcutAction::Cancel, 0, ShortcutPlace::Battle},
    {PAD_LEFT_SHOULDER, ShortcutAction::CycleType, -1, ShortcutPlace::Battle},
    {PAD_RIGHT_SHOULDER, ShortcutAction::CycleType, 1, ShortcutPlace::Battle},
    {PAD_BACK, ShortcutAction::Help, 0, ShortcutPlace::Anywhere},
    {PAD_START, ShortcutAction::Settings, 0, ShortcutPlace::Elsewhere},
};

const Shortcut* FindShortcut(std::span<const Shortcut> table, int key, bool inBattle) {
    for (const Shortcut& shortcut : table) {
        if (shortcut.key != key) continue;
        if (shortcut.place == ShortcutPlace::Battle && !inBattle) continue;
        if (shortcut.place == ShortcutPlace::Elsewhere && inBattle) continue;
        return &shortcut;
    }
    return nullptr;
}

bool battleRunning = false;
std::deque<Shortcut> battleQueue;

}  // namespace

std::span<const Shortcut> Shortcuts() { return kShortcuts; }

const Shortcut* ShortcutForKey(int key, bool inBattle) {
    return FindShortcut(kShortcuts, key, inBattle);
}

std::span<const Shortcut> PadShortcuts() { return kPadShortcuts; }

const Shortcut* ShortcutForPadButton(int button, bool inBattle) {
    return FindShortcut(kPadShortcuts, button, inBattle);
}

void SetBattleRunning(bool running) {
    battleRunning = running;
    battleQueue.clear();
}

bool BattleRunning() { return battleRunning; }

void QueueBattleShortcut(const Shortcut& shortcut) { battleQueue.push_back(shortcut); }

bool TakeBattleShortcut(Shortcut& shortcut) {
    if (battleQueue.empty()) return false;
    shortcut = battleQueue.front();
    battleQueue.pop_front();
    return true;
}
