/*
 * Looks up what a key or pad button does and hands battle actions to the running battle. Keys come
 * from a constant table, pad buttons from padShortcuts, a changeable copy of the defaults in
 * kPadBindings; both lookups go through FindShortcut, which filters by place. Rebinding changes
 * only the button, while action, value and place stay as the defaults have them. Battle actions
 * wait in battleQueue until TakeBattleShortcut removes them or SetBattleRunning empties it.
 */
#include "ui/Shortcuts.h"

#include <array>
#include <deque>
#include <iterator>

#include "platform/KeyNames.h"
#include "platform/PadNames.h"

namespace {

// A key may stand twice if the places don't overlap: Escape cancels in battle and opens the
// settings elsewhere.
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

// The pad's bindings as they come, each with the name the settings file
// rebinds it by.
struct PadBinding {
    const char* setting;
    Shortcut shortcut;
};

constexpr PadBinding kPadBindings[] = {
    {"pad_pause", {PAD_START, ShortcutAction::Pause, 0, ShortcutPlace::Battle}},
    {"pad_next_wave", {PAD_Y, ShortcutAction::NextWave, 0, ShortcutPlace::Battle}},
    {"pad_slower", {PAD_LEFT_TRIGGER, ShortcutAction::SpeedStep, -1, ShortcutPlace::Battle}},
    {"pad_faster", {PAD_RIGHT_TRIGGER, ShortcutAction::SpeedStep, 1, ShortcutPlace::Battle}},
    {"pad_cancel", {PAD_B, ShortcutAction::Cancel, 0, ShortcutPlace::Battle}},
    {"pad_previous_type", {PAD_LEFT_SHOULDER, ShortcutAction::CycleType, -1, ShortcutPlace::Battle}},
    {"pad_next_type", {PAD_RIGHT_SHOULDER, ShortcutAction::CycleType, 1, ShortcutPlace::Battle}},
    {"pad_help", {PAD_BACK, ShortcutAction::Help, 0, ShortcutPlace::Anywhere}},
    {"pad_settings", {PAD_START, ShortcutAction::Settings, 0, ShortcutPlace::Elsewhere}},
};
constexpr size_t kPadBindingCount = std::size(kPadBindings);

// Keeps the order of kPadBindings, because BindPadButton finds a name there and changes the same
// index here.
std::array<Shortcut, kPadBindingCount> DefaultPadShortcuts() {
    std::array<Shortcut, kPadBindingCount> shortcuts{};
    for (size_t i = 0; i < kPadBindingCount; ++i) shortcuts[i] = kPadBindings[i].shortcut;
    return shortcuts;
}
// As the player's settings bound them.
std::array<Shortcut, kPadBindingCount> padShortcuts = DefaultPadShortcuts();

// The first match in table order wins, so of two bindings for one button in the same place the
// earlier acts. With the defaults, PAD_START outside battle skips the Pause entry and reaches
// Settings. The result points into the table, so a pad result changes with a later rebinding.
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
// Holds copies, so rebinding the pad leaves waiting shortcuts as they were.
std::deque<Shortcut> battleQueue;

}  // namespace

std::span<const Shortcut> Shortcuts() { return kShortcuts; }

const Shortcut* ShortcutForKey(int key, bool inBattle) {
    return FindShortcut(kShortcuts, key, inBattle);
}

std::span<const Shortcut> PadShortcuts() { return padShortcuts; }

const Shortcut* ShortcutForPadButton(int button, bool inBattle) {
    return FindShortcut(padShortcuts, button, inBattle);
}

std::vector<std::string> PadBindingNames() {
    std::vector<std::string> names;
    for (const PadBinding& binding : kPadBindings) names.emplace_back(binding.setting);
    return names;
}

bool BindPadButton(const std::string& setting, int button) {
    if (PadButtonName(button).empty()) return false;
    for (size_t i = 0; i < kPadBindingCount; ++i) {
        if (setting != kPadBindings[i].setting) continue;
        padShortcuts[i].key = button;
        return true;
    }
    return false;
}

void ResetPadBindings() { padShortcuts = DefaultPadShortcuts(); }

void SetBattleRunning(bool running) {
    battleRunning = running;
    // Emptied whether a battle starts or ends, so nothing queued for one battle acts in the next.
    battleQueue.clear();
}

bool BattleRunning() { return battleRunning; }

void QueueBattleShortcut(const Shortcut& shortcut) { battleQueue.push_back(shortcut); }

// Takes one shortcut per call; on false the caller's variable keeps its value.
bool TakeBattleShortcut(Shortcut& shortcut) {
    if (battleQueue.empty()) return false;
    shortcut = battleQueue.front();
    battleQueue.pop_front();
    return true;
}
