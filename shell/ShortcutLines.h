// The bindings of the shortcut tables (ui/Shortcuts.h) as lines to show: one
// line for each action, its keys or buttons joined, in the table's order.
// The help and the settings' page of controls show them.
#pragma once

#include <string>
#include <vector>

#include "platform/PadNames.h"
#include "ui/Shortcuts.h"

struct ShortcutLine {
    std::string keys;      // "Space / P", or the pad's "LT / RT" by the pad's labels
    ShortcutAction action;
    const char* does;      // translated
};

// The keys' table, or with `pad` the pad's as the settings bound it, its
// buttons by `labels`.
std::vector<ShortcutLine> ShortcutLines(bool pad, PadLabels labels);
