// Linux: standard output and error always go somewhere the player can read
// (see platform/MessageBox.h).
#include "platform/MessageBox.h"

bool ConsoleIsSeen() { return true; }
