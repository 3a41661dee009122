// The language setting of the player's system, for the game's default
// language.
#pragma once

#include <string>

// The system's locale as a name such as "ja_JP.UTF-8": on Linux the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty, as desktop
// programs read them; on Windows the user's display language ("ja" for
// Japanese, "en" for any other). "" when none is set.
std::string SystemLocaleName();
