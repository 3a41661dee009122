/*
 * Takes the queued key presses and then the queued pad events, and carries out each shortcut or
 * queues it for the battle. GameMain sets HandleProgramKeys as the pump hook; pad events without a
 * shortcut go on to the pad focus, whose repeat runs last.
 */
#include "shell/ProgramKeys.h"

#include "platform/KeyNames.h"
#include "platform/PadNames.h"
#include "platform/Platform.h"
#include "ui/Shortcuts.h"
#include "shell/HelpOverlay.h"
#include "shell/PadFocus.h"
#include "shell/Screenshot.h"
#include "shell/SettingsOverlay.h"

namespace {

// False when the window closed meanwhile.
bool Act(const Shortcut& shortcut) {
    switch (shortcut.action) {
        case ShortcutAction::Help: return ShowHelp();
        case ShortcutAction::Settings: return ShowSettings();
        case ShortcutAction::Screenshot: TakeScreenshot(); return true;
        default: QueueBattleShortcut(shortcut); return true;
    }
}

constexpr Shortcut kPadGone = {PAD_NONE, ShortcutAction::Halt, 0, ShortcutPlace::Battle};

}  // namespace

void HandleProgramKeys() {
    for (int key = ReadKeyPress(); key != KEY_NONE; key = ReadKeyPress()) {
        const Shortcut* shortcut = ShortcutForKey(key, BattleRunning());
        // A closed window ends the handling at once: later presses stay unread and the focus does
        // not repeat.
        if (shortcut != nullptr && !Act(*shortcut)) return;
    }
    for (PadEvent event; ReadPadEvent(&event);) {
        // Having no shortcut, the event also reaches TakePadFocusEvent below, which lets go of the
        // held direction.
        if (event.kind == PadEvent::Removed && BattleRunning()) QueueBattleShortcut(kPadGone);
        const Shortcut* shortcut = event.kind == PadEvent::ButtonDown
                                       ? ShortcutForPadButton(event.code, BattleRunning())
                                       : nullptr;
        if (shortcut == nullptr) {
            TakePadFocusEvent(event);
            continue;
        }
        NotePadUsed();
        if (!Act(*shortcut)) return;
    }
    RepeatPadFocus();
}
