// Choosing the language: the names, the system's locale (LC_ALL, then
// LC_MESSAGES, then LANG; Japanese only for ja), and the translation of a
// text, with Japanese kept when the catalogue is missing or damaged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/GamePaths.h"
#include "core/Translate.h"
#include "tests/support/Files.h"

namespace fs = std::filesystem;

namespace {

TEST(Language, NamesAreJaAndEn) {
    // Starts as English so that the first call has to write Japanese for the next check to hold.
    Language language = Language::English;
    EXPECT_TRUE(LanguageFromName("ja", language));
    EXPECT_EQ(language, Language::Japanese);
    EXPECT_TRUE(LanguageFromName("en", language));
    EXPECT_EQ(language, Language::English);
    for (const char* wrong : {"", "JA", "jp", "english", "en_US", "fr"})
        EXPECT_FALSE(LanguageFromName(wrong, language)) << wrong;
    EXPECT_STREQ(LanguageName(Language::Japanese), "ja");
    EXPECT_STREQ(LanguageName(Language::English), "en");
}

// The language part must be exactly "ja", ending there or followed by "_" or ".". "jav_ID" begins
// with the same two letters and is still English, so comparing a prefix is not enough.
TEST(Language, OnlyJapaneseLocalesAreJapanese) {
    const struct {
        const char* locale;
        Language language;
    } cases[] = {
        {"ja_JP.UTF-8", Language::Japanese}, {"ja", Language::Japanese},
        {"ja_JP.eucJP", Language::Japanese}, {"ja.UTF-8", Language::Japanese},
        {"en_GB.UTF-8", Language::English},  {"C", Language::English},
        {"POSIX", Language::English},        {"", Language::English},
        {"jav_ID", Language::English},       {"de_DE", Language::English},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale;
}

// The variables in the order desktop programs read them; the first one set
// and not empty decides.
TEST(Language, TheSystemLanguageComesFromLcAllThenLcMessagesThenLang) {
    // A null pointer stands for an unset variable, which is kept apart from one set to an empty
    // string. "C" counts as a choice: in LC_MESSAGES it gives English even though LANG names
    // Japanese.
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language language;
    } cases[] = {
        {nullptr, nullptr, nullptr, Language::English},
        {nullptr, nullptr, "ja_JP.UTF-8", Language::Japanese},
        {nullptr, "C", "ja_JP.UTF-8", Language::English},
        {"ja_JP.UTF-8", "C", "en_US.UTF-8", Language::Japanese},
        {"", "", "ja_JP.UTF-8", Language::Japanese},
        {"C", nullptr, "ja_JP.UTF-8", Language::English},
    };
    for (const auto& c : cases) {
        // Every case sets or unsets all three variables, so nothing from the case before can
        // decide the result.
        for (auto [name, value] : {std::pair{"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages},
                                   {"LANG", c.lang}}) {
            if (value) setenv(name, value, 1);
            else unsetenv(name);
        }
        EXPECT_EQ(SystemLanguage(), c.language);
    }
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
}

TEST(Translate, JapaneseIsTheTextItself) {
    EXPECT_EQ(UseLanguage(Language::Japanese), Language::Japanese);
    const char* text = "戻る";
    // Compares the pointers, not the characters: in Japanese the very same text comes back,
    // without a lookup or a copy.
    EXPECT_EQ(Translate(text), text);
    EXPECT_EQ(FormatText("%s %02d %3.1f", "ファイル", 7, 2.5), "ファイル 07 2.5");
}

TEST(Translate, EnglishComesFromTheBuiltCatalogue) {
    ForgetGameFolders();
    ASSERT_EQ(UseLanguage(Language::English), Language::English);
    EXPECT_STREQ(Translate("戻る"), "Back");
    EXPECT_EQ(FormatText(Translate("ファイル%02d"), 3), "File 03");
    EXPECT_STREQ(Translate("この文は訳されていない"), "この文は訳されていない");
    EXPECT_STREQ(Translate(""), "");
    // The note of a catalogue that could not be read carries its English
    // itself: the same as the catalogue's.
    EXPECT_STREQ(Translate(kFallbackNote), kFallbackNoteInEnglish);
    EXPECT_FALSE(LanguageFellBack());
    UseLanguage(Language::Japanese);
    EXPECT_STREQ(Translate("戻る"), "戻る");
}

// A damaged catalogue in the data folder is reported once and the game
// stays in Japanese; it is not passed over for another one.
TEST(Translate, ADamagedCatalogueKeepsJapanese) {
    const fs::path data = testsupport::ScratchFolder() / "data";
    const fs::path file = CatalogueInFolder(data.string(), Language::English);
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file, std::ios::binary) << std::string("\xde\x12\x04\x95\x00\x00", 6);
    UseGameFolders({data, {}, {}});
    testing::internal::CaptureStderr();
    EXPECT_EQ(UseLanguage(Language::English), Language::Japanese);
    EXPECT_TRUE(LanguageFellBack());
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("karsolde.mo"), std::string::npos) << warning;
    EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << warning;
    EXPECT_STREQ(Translate("戻る"), "戻る");
    ForgetGameFolders();
    fs::remove_all(data);
    UseLanguage(Language::Japanese);
    EXPECT_FALSE(LanguageFellBack());
}

}  // namespace
