// The game's texts in the player's language. The texts are written in
// Japanese in the sources; each one drawn is looked up in the catalogue of
// the language in use (po/LANG.po, compiled to LANG.mo and installed in the
// data folder's locale/LANG/LC_MESSAGES/karsolde.mo). Japanese, a text the
// catalogue lacks, and a missing or damaged catalogue draw the Japanese.
//
// In the sources, _("...") looks a text up and N_("...") marks a literal in
// a table for translation where it is drawn (po/update.sh extracts both).
// Include this header in .cpp files only: `_` is a common name elsewhere.
#pragma once

#include <string>

#include "core/Language.h"
#include "core/TextMark.h"

#define _(text) Translate(text)

// Loads the language's catalogue (nothing for Japanese). A missing, damaged
// or truncated catalogue gives Japanese with one warning on standard error
// (and LanguageFellBack, for the title's note). Returns the language in use.
Language UseLanguage(Language language);
Language LanguageInUse();
// True when the last UseLanguage could not load the catalogue of the
// language asked for (missing or damaged) and fell back to Japanese.
bool LanguageFellBack();

// What the title screen says, once, when the language fell back: the
// Japanese text, marked for translation as every text is, and its English
// built in, since the catalogue that would translate it is the one that
// could not be read. The English is the catalogue's own translation
// (LanguageTest checks the two agree).
extern const char* const kFallbackNote;
extern const char* const kFallbackNoteInEnglish;

// The catalogue file of a language in a data folder, and beside a program
// (the build folder, where the build compiles them).
std::string CatalogueInFolder(const std::string& folder, Language language);

// `text` in the language in use; `text` itself when untranslated. The
// result lives as long as the language stays in use.
const char* Translate(const char* text);
std::string Translate(const std::string& text);

// printf into a std::string, for translated texts with numbers.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
