/*
 * Picks the resume text by the last input device, filling the pad's text with the label of the
 * first matching Pause shortcut.
 */
#include "battle/PauseHint.h"

#include "platform/PadNames.h"
#include "platform/Platform.h"
#include "ui/Shortcuts.h"
#include "core/OverlayText.h"
#include "core/Translate.h"

std::string PauseHint() {
    if (PadGaveLastInput()) {
        for (const Shortcut& shortcut : PadShortcuts()) {
            if (shortcut.action != ShortcutAction::Pause || shortcut.place == ShortcutPlace::Elsewhere)
                continue;
            const std::string label =
                PadButtonLabel(shortcut.key, static_cast<PadLabels>(ReadPadLabels()));
            return FormatText(_(kPausedPadHint), label.c_str());
        }
    }
    // Also reached after pad input when no Pause shortcut qualifies.
    return _(kPausedHint);
}
