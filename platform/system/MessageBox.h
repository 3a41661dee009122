// The one message the game shows outside its frame: a failure that stops it
// before it starts.
#pragma once

// An error message box with the UTF-8 text, when a display is there; returns
// once the player has closed it.
void ShowStartupError(const char* textUtf8);
