/*
 * Folds a shortcut table into display lines by adding each further binding's name to the line its
 * action already has.
 */
#include "shell/ShortcutLines.h"

#include "platform/KeyNames.h"
#include "core/OverlayText.h"
#include "core/Translate.h"

std::vector<ShortcutLine> ShortcutLines(bool pad, PadLabels labels) {
    std::vector<ShortcutLine> lines;
    for (const Shortcut& shortcut : pad ? PadShortcuts() : Shortcuts()) {
        const std::string name = pad ? PadButtonLabel(shortcut.key, labels) : KeyName(shortcut.key);
        bool known = false;
        for (ShortcutLine& line : lines) {
            if (line.action != shortcut.action) continue;
            line.keys += " / " + name;
            known = true;
        }
        // Only an action's first binding adds a line, so the lines keep the order in which actions
        // first appear.
        if (known) continue;
        lines.push_back({name, shortcut.action,
                         _(pad ? PadShortcutDoes(shortcut.action) : ShortcutDoes(shortcut.action))});
    }
    return lines;
}
