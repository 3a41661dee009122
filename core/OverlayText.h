// Every text the program draws over a screen of its own: the pause box, the
// help and settings overlays and the screenshot note. Each is one UTF-8
// literal in OverlayText.cpp, marked for translation; each is looked up
// with _() where it is drawn.
#pragma once

#include <span>

#include "platform/PadNames.h"
#include "ui/Shortcuts.h"

extern const char* const kPausedTitle;
extern const char* const kPausedHint;     // after the mouse or the keys
extern const char* const kPausedPadHint;  // after the pad: "%s" its pause button

extern const char* const kHelpTitle;
extern const char* const kHelpControlsHeading;
extern const char* const kHelpTipsHeading;
extern const char* const kHelpCloseHint;
extern const char* const kHelpPadCloseHint;
extern const char* const kHelpNextPageHint;  // with the Guide's second page
// The mouse and the window's own keys, as "what" and "does" pairs.
struct ControlLine {
    const char* keys;
    const char* does;
};
std::span<const ControlLine> FixedControlLines();
// The same for the pad, shown in place of those after the pad was used:
// its buttons by their names on the pad (Xbox-style).
struct PadControlLine {
    int button;        // platform/PadNames.h, shown by the pad's own label
    const char* keys;  // in place of a button (PAD_NONE)
    const char* does;
};
std::span<const PadControlLine> FixedPadLines();
// What one action of the shortcut table does, for its line in the help.
const char* ShortcutDoes(ShortcutAction action);
// The same for the pad's table, where a pad's line says otherwise.
const char* PadShortcutDoes(ShortcutAction action);
// What a newcomer cannot guess, one paragraph each.
std::span<const char* const> HelpTips();

extern const char* const kSettingsTitle;
extern const char* const kSettingsMusic;
extern const char* const kSettingsSound;
extern const char* const kSettingsGuide;
extern const char* const kSettingsFullscreen;
extern const char* const kSettingsScale;
extern const char* const kSettingsOn;
extern const char* const kSettingsOff;
extern const char* const kSettingsScaleFormat;   // "%d倍"
extern const char* const kSettingsLanguage;
extern const char* const kSettingsLanguageHint;
extern const char* const kSettingsCloseHint;
extern const char* const kSettingsClose;
extern const char* const kSettingsDown;
extern const char* const kSettingsUp;
extern const char* const kSettingsFill;  // the scale that fills the screen
// The settings' page of controls: the keys' and the pad's bindings.
extern const char* const kSettingsControls;  // its button and its title
extern const char* const kSettingsKeysHeading;
extern const char* const kSettingsPadHeading;
extern const char* const kSettingsPadHint;
extern const char* const kSettingsBack;

extern const char* const kShotSaved;
extern const char* const kShotFailed;
