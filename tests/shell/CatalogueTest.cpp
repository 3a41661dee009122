// The translators' files: every po/LANG.po passes msgfmt --check, and
// po/karsolde.pot holds exactly the texts the sources mark today (run
// po/update.sh after marking a new one).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "tests/support/Files.h"

namespace fs = std::filesystem;
using testsupport::ReadFile;

namespace {

// Runs the gettext programs through the shell and takes an exit status of 0 as success. One test
// checks each language's file by itself; the other extracts a new template from the sources and
// compares it with the kept one. Msgids reduces both templates to sets of texts, so their order,
// line wrapping and source positions make no difference.
const fs::path kPo = fs::path(KARSOLDE_SOURCE_DIR) / "po";

// The msgids of a catalogue, the lines of each joined.
std::set<std::string> Msgids(const std::string& catalogue) {
    std::set<std::string> ids;
    static const std::regex entry("\nmsgid ((?:\"[^\n]*\"\n)+)msgstr");
    static const std::regex piece("\"([^\n]*)\"");
    for (auto it = std::sregex_iterator(catalogue.begin(), catalogue.end(), entry);
         it != std::sregex_iterator(); ++it) {
        const std::string lines = (*it)[1];
        // A long text is split over several quoted lines: "Save " and then "game" become Save
        // game. Escapes stay as written, the same on both sides.
        std::string id;
        for (auto p = std::sregex_iterator(lines.begin(), lines.end(), piece);
             p != std::sregex_iterator(); ++p)
            id += (*p)[1];
        ids.insert(id);
    }
    return ids;
}

TEST(Catalogue, EveryTranslationPassesMsgfmtCheck) {
    int languages = 0;
    for (const auto& entry : fs::directory_iterator(kPo)) {
        if (entry.path().extension() != ".po") continue;
        ++languages;
        const std::string command =
            "msgfmt --check -o /dev/null '" + entry.path().string() + "' 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << entry.path();
    }
    // With no .po file in the folder the loop would check nothing and the test would pass.
    EXPECT_GE(languages, 1);
}

TEST(Catalogue, TheTemplateHoldsTheMarkedTexts) {
    // Absolute, because the command changes to the source tree before xgettext writes; a relative
    // name would be resolved there.
    const fs::path fresh = fs::absolute("fresh.pot");
    const std::string command = "cd '" KARSOLDE_SOURCE_DIR "' && xgettext --from-code=UTF-8 "
                                "--language=C++ --keyword=_ --keyword=N_ -o '" +
                                fresh.string() +
                                "' $(git ls-files 'platform/*.cpp' 'ui/*.cpp' 'core/*.cpp' "
                                "'core/*.h' 'content/*.cpp' 'battle/*.cpp' 'screens/*.cpp' "
                                "'screens/*.h' 'shell/*.cpp' 'tools/editor/*.cpp') 2>/dev/null";
    if (std::system(command.c_str()) != 0) GTEST_FAIL() << "no xgettext or no git checkout";
    EXPECT_EQ(Msgids(ReadFile(fresh)), Msgids(ReadFile(kPo / "karsolde.pot")))
        << "po/karsolde.pot is out of date: run po/update.sh";
    fs::remove(fresh);
}

}  // namespace
