// The SDL window's ties to the desktop: the game's icon, the displays and the
// place where the window opens.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/PlayerSettings.h"
#include "platform/WindowFitting.h"

// Gives the window the game's icon.
void SetGameIcon(SDL_Window* window);

// The displays' whole and usable areas, the first display first. Needs SDL's
// video.
std::vector<DisplayArea> DisplayAreas();

// Where a window of the wanted placement opens (see FitWindow), before its
// frame is known. Needs SDL's video.
WindowPlacement OpeningPlacement(const WindowPlacement& wanted);
