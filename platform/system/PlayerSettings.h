// What the player sets outside the game's rules: where the window opens, how
// loud the music and sounds play, and whether the Guide shows. The 640 x 480
// frame and every volume the game itself sets stay as they are; these only
// scale and place them.
#pragma once

#include <string>

// How the frame is scaled to the window or the screen, as the player chose.
enum class FrameScale {
    Unchosen,  // whole factors in a window; in fullscreen, filled where they
               // leave much of the screen unused (FrameScaling.h)
    Whole,     // whole factors, black bars round the frame
    Fill,      // the largest 4:3 size the screen (or the window's room) has
};

struct WindowPlacement {
    bool placed = false;  // false: the window opens centred
    // The frame's top-left corner (the title bar's, not the client area's).
    int x = 0, y = 0;
    int width = 640, height = 480;  // the window's size outside fullscreen
    bool fullscreen = false;
    bool maximized = false;  // x, y, width and height are then its size unmaximised
    FrameScale scale = FrameScale::Unchosen;
};

struct PlayerSettings {
    WindowPlacement window;  // where the window opens
    // The player's music and sound volumes, 0..100.
    int musicPercent = 100;
    int soundPercent = 100;
    // One more line for the pad database (SDL's mapping form), "" for none.
    std::string padMapping;
    // The Guide (core/Guide.h): off unless the player's settings turn it on,
    // so the tools and tests play the game as it always looked.
    bool guide = false;
};

// A volume of the game (0..255) scaled by one of the player's (0..100).
int ScaledVolume(int volume, int percent);
