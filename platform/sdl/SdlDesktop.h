// The SDL window's ties to the desktop: the game's icon, the displays and the
// place where the window opens.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/system/PlayerSettings.h"
#include "platform/system/WindowFitting.h"

// Gives the window the game's icon.
void SetGameIcon(SDL_Window* window);

// SDL display `display`'s whole and usable areas (the whole one where the
// usable one is not known); false when SDL cannot tell. Needs SDL's video.
bool ReadDisplayArea(int display, DisplayArea& area);
// Those of every display, the first display first.
std::vector<DisplayArea> DisplayAreas();

// Where a window of the wanted placement opens (see FitWindow), before its
// frame is known. Needs SDL's video.
WindowPlacement OpeningPlacement(const WindowPlacement& wanted);
