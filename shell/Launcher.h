// The game started from a command line (see shell/Options.h): chooses the
// data and save folders, reads the player's settings, runs the program entry
// in a window and writes the settings back once the window has closed.
#pragma once

// Exit codes: GameMain's (0, or -1 when no window could open); 0 after
// --help and --version; 1 when no data folder is found; 2 on a wrong command
// line.
int LaunchGame(int argc, const char* const* argv);
