// How a paused battle goes on, told for the device the player used last.
#pragma once

#include <string>

// "Space か P で再開します" after the mouse or the keys; after the pad, its
// pause button (as the pad's table binds it) by the label the pad in hand
// prints on it: "Start で再開します", "Options で再開します". Translated.
std::string PauseHint();
