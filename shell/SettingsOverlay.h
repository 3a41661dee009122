// F2, and Esc outside battles: the music and sound volumes, fullscreen and
// the window's scale, over any screen. Each change applies at once; the
// launcher stores them in the settings file when the game closes.
#pragma once

#include "ui/ScreenRect.h"

// Where its buttons stand.
namespace settings_buttons {
enum VolumeRow { kMusic = 0, kSound = 1 };
ScreenRect VolumeDown(VolumeRow row);
ScreenRect VolumeUp(VolumeRow row);
ScreenRect FullscreenOn();
ScreenRect FullscreenOff();
ScreenRect Scale(int scale);  // 1 .. the largest that fits
ScreenRect Close();
}  // namespace settings_buttons

// False when the window closed meanwhile.
bool ShowSettings();
