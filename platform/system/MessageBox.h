// The messages the game shows outside its frame: a failure that stops it
// before it starts, and, where its player has no console, what its command
// line asked for.
#pragma once

// An error message box with the UTF-8 text, when a display is there; returns
// once the player has closed it.
void ShowStartupError(const char* textUtf8);
// The same as a plain note (--help, --version).
void ShowStartupNote(const char* textUtf8);

// Whether what the program writes on standard output and error reaches the
// player: always on Linux (a desktop's menu keeps it in its log); on Windows
// only when the program was started from a console or its output was
// redirected, never when it was opened from Explorer.
bool ConsoleIsSeen();
