/*
 * Converts between languages and their two-letter names through one table searched in both
 * directions, and reads a language out of a locale string.
 */
#include "core/Language.h"

#include "platform/system/SystemLocale.h"

namespace {

struct LanguageRow {
    Language language;
    const char* name;
};

constexpr LanguageRow kLanguages[] = {
    {Language::Japanese, "ja"},
    {Language::English, "en"},
};

}  // namespace

bool LanguageFromName(std::string_view name, Language& language) {
    for (const LanguageRow& row : kLanguages) {
        if (name == row.name) {
            language = row.language;
            return true;
        }
    }
    return false;
}

const char* LanguageName(Language language) {
    for (const LanguageRow& row : kLanguages) {
        if (row.language == language) return row.name;
    }
    return "ja";
}

Language LanguageOfLocale(std::string_view locale) {
    // The character after "ja" has to end the language code, so "ja_JP.UTF-8" passes but "jab"
    // gives English. The size test comes before locale[2], which does not exist for plain "ja".
    const bool japanese = locale.substr(0, 2) == "ja" &&
                          (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' ||
                           locale[2] == '@');
    return japanese ? Language::Japanese : Language::English;
}

Language SystemLanguage() { return LanguageOfLocale(SystemLocaleName()); }
