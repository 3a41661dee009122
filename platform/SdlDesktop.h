// The SDL window's ties to the desktop: the game's icon and the place where
// the window opens.
#pragma once

#include <SDL.h>

#include "platform/PlayerSettings.h"

// Gives the window the game's icon.
void SetGameIcon(SDL_Window* window);

// Where a window of the wanted placement opens: its remembered place while
// part of it still lies on a display, centred otherwise. Needs SDL's video.
SDL_Rect OpeningWindowRect(const WindowPlacement& wanted);
