/*
 * Keeps the language in use and its catalogue as state shared by the whole file: UseLanguage
 * replaces it and Translate reads it. Until UseLanguage has loaded a catalogue, every text comes
 * back in Japanese. The Japanese text is itself the lookup key, so rewording one in the sources
 * loses its translation until the catalogue follows.
 */
#include "core/Translate.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/text/MoCatalogue.h"
#include "platform/system/PathText.h"
#include "platform/system/ProgramLog.h"
#include "platform/system/UserFolders.h"
#include "core/GamePaths.h"

namespace fs = std::filesystem;

namespace {

Language gLanguage = Language::Japanese;
bool gFellBack = false;
MoCatalogue gCatalogue;

constexpr const char* kDomain = "karsolde";

}  // namespace

// For the folder "data" and English this gives data/locale/en/LC_MESSAGES/karsolde.mo.
std::string CatalogueInFolder(const std::string& folder, Language language) {
    return Utf8OfPath(PathFromUtf8(folder) / "locale" / LanguageName(language) / "LC_MESSAGES" /
                      (std::string(kDomain) + ".mo"));
}

const char* const kFallbackNote =
    N_("選んだ言語の文章が見つからないか壊れているため、日本語で表示しています。");
const char* const kFallbackNoteInEnglish =
    "Your language's texts are missing or damaged, so the game is shown in Japanese.";

Language UseLanguage(Language language) {
    // Everything returns to Japanese before anything can fail, so a failed load leaves no trace of
    // the previous language.
    gCatalogue = MoCatalogue();
    gLanguage = Language::Japanese;
    gFellBack = false;
    if (language == Language::Japanese) return gLanguage;
    // The data folder's catalogue; else the one the build made beside the
    // program (a source folder's game played from its build).
    std::vector<std::string> places = {CatalogueInFolder(InDataFolder("data"), language)};
    const fs::path program = RunningProgramFile();
    if (!program.empty()) places.push_back(CatalogueInFolder(Utf8OfPath(program.parent_path()), language));
    // This wording reaches the warning when neither place has a file.
    std::string error = "no catalogue";
    std::string tried;
    for (const std::string& place : places) {
        std::error_code missing;
        if (!fs::exists(PathFromUtf8(place), missing)) continue;
        tried = place;
        if (gCatalogue.ReadFile(place, error)) {
            gLanguage = language;
            return gLanguage;
        }
        break;  // a damaged catalogue is reported, not passed over
    }
    // With no file found anywhere, the warning names the data folder's place.
    if (tried.empty()) tried = places.front();
    LogWarning(tried + ": " + error + "; the game stays in Japanese");
    gFellBack = true;
    return gLanguage;
}

Language LanguageInUse() { return gLanguage; }

bool LanguageFellBack() { return gFellBack; }

const char* Translate(const char* text) {
    // The empty text is answered here because a .mo file keeps its own header under the empty key,
    // and a lookup could return that header.
    if (gLanguage == Language::Japanese || text == nullptr || *text == '\0') return text;
    const char* found = gCatalogue.Find(text);
    return found != nullptr ? found : text;
}

std::string Translate(const std::string& text) { return Translate(text.c_str()); }

std::string FormatText(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    // The measuring pass uses up the first argument list, so the writing pass needs its own copy.
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    std::string text;
    if (length > 0) {
        // vsnprintf also writes a terminating zero: a 5-character result needs 6 bytes, and the
        // string is then cut back to 5. A length of zero or a formatting error leaves the text
        // empty.
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<size_t>(length));
    }
    va_end(again);
    return text;
}
