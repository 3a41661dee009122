/*
 * Empties the key queue on each call and acts on the presses that are shortcuts; the others are
 * dropped. Each key is looked up with the battle's state at that moment.
 */
#include "shell/ProgramKeys.h"

#include "platform/KeyNames.h"
#include "platform/Platform.h"
#include "ui/Shortcuts.h"
#include "shell/HelpOverlay.h"
#include "shell/Screenshot.h"
#include "shell/SettingsOverlay.h"

void HandleProgramKeys() {
    for (int key = ReadKeyPress(); key != KEY_NONE; key = ReadKeyPress()) {
        const Shortcut* shortcut = ShortcutForKey(key, BattleRunning());
        if (shortcut == nullptr) continue;
        switch (shortcut->action) {
            case ShortcutAction::Help:
                // The window has closed, so the keys still waiting are left unread.
                if (!ShowHelp()) return;
                break;
            case ShortcutAction::Settings:
                if (!ShowSettings()) return;
                break;
            case ShortcutAction::Screenshot: TakeScreenshot(); break;
            default: QueueBattleShortcut(*shortcut); break;
        }
    }
}
