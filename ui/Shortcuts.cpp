#include "ui/Shortcuts.h"

#include <deque>

#include "platform/KeyNames.h"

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

bool battleRunning = false;
std::deque<Shortcut> battleQueue;

}  // namespace

std::span<const Shortcut> Shortcuts() { return kShortcuts; }

const Shortcut* ShortcutForKey(int key, bool inBattle) {
    for (const Shortcut& shortcut : kShortcuts) {
        if (shortcut.key != key) continue;
        if (shortcut.place == ShortcutPlace::Battle && !inBattle) continue;
        if (shortcut.place == ShortcutPlace::Elsewhere && inBattle) continue;
        return &shortcut;
    }
    return nullptr;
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
