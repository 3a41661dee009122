/*
 * Picks the first non-empty value of LC_ALL, LC_MESSAGES and LANG, else an empty string.
 */
#include "platform/system/SystemLocale.h"

#include <cstdlib>

std::string SystemLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return "";
}
