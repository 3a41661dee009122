// Linux: standard output and error always go somewhere the player can read
// (see platform/system/MessageBox.h).
#include "platform/system/MessageBox.h"

bool ConsoleIsSeen() { return true; }
