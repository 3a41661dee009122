// F1: the controls and the few things a newcomer cannot guess, over any
// screen; a click or a key closes it.
#pragma once

// False when the window closed meanwhile.
bool ShowHelp();
