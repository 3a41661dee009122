// The languages the game speaks and how the player's language is chosen:
// --lang, then language= in the settings file, then the system's locale.
#pragma once

#include <string_view>

enum class Language { Japanese, English };

// "ja" or "en"; false for any other name.
bool LanguageFromName(std::string_view name, Language& language);
// "ja" or "en".
const char* LanguageName(Language language);

// The language of a locale setting such as "ja_JP.UTF-8": Japanese for
// "ja" and "ja_...", English for anything else, "C", "POSIX" and "".
Language LanguageOfLocale(std::string_view locale);
// The system's language (platform/system/SystemLocale.h): on Linux the locale of
// LC_ALL, then LC_MESSAGES, then LANG; on Windows the display language.
Language SystemLanguage();
