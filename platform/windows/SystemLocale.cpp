// Windows has no locale variables: its user's display language is the one
// the game follows (see platform/system/SystemLocale.h).
#include "platform/system/SystemLocale.h"

#include <windows.h>

std::string SystemLocaleName() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? "ja" : "en";
}
