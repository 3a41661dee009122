/*
 * Keeps the player's window placement and volume percentages for the whole process, and scales the
 * game's volumes by them on request.
 */
#include "platform/PlayerSettings.h"

#include <algorithm>

namespace {

WindowPlacement window;
int musicPercent = 100;
int soundPercent = 100;

// Rounds down: 255 at 50 percent gives 127.
int Scale(int volume, int percent) { return std::clamp(volume, 0, 255) * percent / 100; }

}  // namespace

WindowPlacement& PlayerWindow() { return window; }

void SetPlayerVolumes(int music, int sound) {
    musicPercent = std::clamp(music, 0, 100);
    soundPercent = std::clamp(sound, 0, 100);
}

int PlayerMusicVolume(int volume) { return Scale(volume, musicPercent); }
int PlayerSoundVolume(int volume) { return Scale(volume, soundPercent); }
