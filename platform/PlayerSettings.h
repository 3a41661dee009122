// What the player sets outside the game's rules: where the window opens and
// how loud the music and sounds play. The 640 x 480 frame and every volume
// the game itself sets stay as they are; these only scale and place them.
#pragma once

struct WindowPlacement {
    bool placed = false;  // false: the window opens centred
    // The frame's top-left corner (the title bar's, not the client area's).
    int x = 0, y = 0;
    int width = 640, height = 480;  // the window's size outside fullscreen
    bool fullscreen = false;
    bool maximized = false;  // x, y, width and height are then its size unmaximised
};

// Read when the window opens; updated when it closes, so it then tells where
// the window was.
WindowPlacement& PlayerWindow();

// The player's music and sound volumes, 0..100 (100 unless set).
void SetPlayerVolumes(int musicPercent, int soundPercent);
// A volume of the game (0..255) scaled by the player's volume.
int PlayerMusicVolume(int volume);
int PlayerSoundVolume(int volume);
