// The game in a window; its command line is in shell/Options.h.
#include "shell/Launcher.h"

int main(int argc, char** argv) { return LaunchGame(argc, argv); }
