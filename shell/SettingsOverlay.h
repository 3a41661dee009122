// F2, and Esc outside battles: the music and sound volumes, the Guide,
// fullscreen, the window's scale (a whole factor or filling) and the
// language, over any screen. Each change applies at once, but the language,
// which takes over at the next start; the launcher stores them in the
// settings file when the game closes. Its second page lists the controls:
// the keys' bindings and the pad's, as the settings file bound them.
#pragma once

#include "core/Language.h"
#include "ui/ScreenRect.h"

// Where its buttons stand.
namespace settings_buttons {
enum VolumeRow { kMusic = 0, kSound = 1 };
ScreenRect VolumeDown(VolumeRow row);
ScreenRect VolumeUp(VolumeRow row);
ScreenRect GuideOnButton();
ScreenRect GuideOffButton();
ScreenRect FullscreenOn();
ScreenRect FullscreenOff();
ScreenRect Scale(int scale);  // 1 .. the largest that fits, at most 3
ScreenRect Fill();            // the row's last place, after 3x
ScreenRect LanguageChoice(Language language);
ScreenRect Close();
ScreenRect Controls();        // to the page of controls
ScreenRect Back();            // from it
// The page of controls: a line's keys from x, what it does from y.
constexpr int kControlKeysX = 134, kControlDoesX = 230;
}  // namespace settings_buttons

// False when the window closed meanwhile.
bool ShowSettings();

// The language chosen in the settings for the next start, if one was.
bool LanguageChosenInGame(Language& language);
