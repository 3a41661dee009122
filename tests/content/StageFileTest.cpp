// The mission file: every built-in stage printed and read back field for
// field, and broken or hostile files refused with a message naming the place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ExamTable.h"
#include "content/MissionTable.h"
#include "content/StageFile.h"
#include "StageFields.h"
#include "tests/support/Files.h"

namespace {

// Each stage goes from record to text and back to a record. The titles and descriptions stay at
// their defaults here; the next test sets them.
TEST(StageFile, EveryBuiltInStageReadsBackFieldForField) {
    for (const auto& [what, stage] : testsupport::BuiltInStages()) {
        CustomStage custom;
        custom.stage = stage;
        const std::string text = StageFileText(custom);
        const StageFileRead read = ReadStageFile(text);
        ASSERT_TRUE(read.ok) << what << ": " << read.error << "\n" << text;
        testsupport::ExpectSameStage(read.stage.stage, stage, what);
        // Printing what was read must give the same bytes, so the text form is stable and a stage
        // doesn't drift when it is saved again and again.
        EXPECT_EQ(StageFileText(read.stage), text) << what;
        EXPECT_TRUE(StageWarnings(stage).empty()) << what;
    }
}

TEST(StageFile, TitlesAndDescriptionsReadBack) {
    CustomStage custom;
    custom.stage = GetMission(BuildMissionTable(), 4);
    custom.titleJa = "砦の夜";
    custom.titleEn = "Night at the fort \xf0\x9f\x8f\xb0";  // four bytes of UTF-8
    custom.descriptionJa = "東の道から来る敵を止めよ。";
    custom.descriptionEn = "Stop them on the east road.";
    const StageFileRead read = ReadStageFile(StageFileText(custom));
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.stage.titleJa, custom.titleJa);
    EXPECT_EQ(read.stage.titleEn, custom.titleEn);
    EXPECT_EQ(read.stage.descriptionJa, custom.descriptionJa);
    EXPECT_EQ(read.stage.descriptionEn, custom.descriptionEn);
}

// Mission 4's file (one entry 0,7; facilities 13,6 and 13,8), for the broken
// files below to change.
std::string GoodText() {
    CustomStage custom;
    custom.stage = GetMission(BuildMissionTable(), 4);
    return StageFileText(custom);
}

// Changes the first occurrence only. A missing `from` fails the test, since the unchanged text
// would otherwise be read as a good file and the case would no longer test its fault.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// "line N", N the number of the first line of `text` starting with `start`,
// plus `later`.
std::string LineOf(const std::string& text, const std::string& start, int later = 0) {
    int line = 1;
    for (size_t at = 0; at < text.size(); ++line) {
        if (text.compare(at, start.size(), start) == 0)
            return "line " + std::to_string(line + later);
        at = text.find('\n', at);
        // A last line without a newline has no successor, so the search ends here and fails below.
        if (at == std::string::npos) break;
        ++at;
    }
    // Reported without stopping, because a fatal assertion can't be used in a function that
    // returns a value.
    ADD_FAILURE() << "no line starting " << start;
    return "";
}

TEST(StageFile, BrokenFilesAreRefusedNamingThePlace) {
    const std::string good = GoodText();
    // The unchanged text has to read well first; only then is a refusal below due to the one
    // change made to it.
    ASSERT_TRUE(ReadStageFile(good).ok);
    // Has to match the printed line of mission 4's first wave to the letter, newline included, as
    // Replace looks it up in many cases.
    const std::string wave0 = "wave type=5 level=2 count=10\n";
    const std::string manyWaves = [&] {
        std::string waves;
        // 41 copies take the place of one line, so the first wave over the limit is waves[40], 40
        // lines below the first wave.
        for (int i = 0; i < 41; ++i) waves += wave0;
        return Replace(good, wave0, waves);
    }();
    std::string entries;
    // Nine entries against a limit of eight: the ninth is entries[8], 8 lines below the first. The
    // cell repeats, yet the count is what gets reported.
    for (int i = 0; i < 9; ++i) entries += "entry 0,7\n";
    const std::string manyEntries = Replace(good, "entry 0,7\n", entries);
    // The waves are the last lines of the file, so cutting at the first one removes them all and
    // nothing else.
    std::string noWaves = good.substr(0, good.find("wave "));
    struct Case {
        std::string name, text, error;
    };
    // Line numbers come from the unbroken text. They hold for the broken ones because each edit is
    // made at or below the line that is looked up.
    const std::string waveLine = LineOf(good, "wave type=5");
    const std::string mapLine = LineOf(good, "map ");
    const std::string nameLine = LineOf(good, "name");
    // Errors are spelled out in full: the line, then the field with its index from 0, then the
    // reason. What is absent from the whole file, such as waves or facilities, has no line to
    // name, and neither has the size cap. A case must break one rule without tripping an earlier
    // one: a name of 201 bytes passes the 1024-byte line limit and fails the 200-byte name limit,
    // while 2000 bytes fail on the line limit. A map short of rows is reported at its last row, 13
    // lines below the first.
    const Case cases[] = {
        {"empty", "", "line 1: expected 'karsolde-stage 1' (a mission file's first line)"},
        {"newer version", Replace(good, "karsolde-stage 1", "karsolde-stage 2"),
         "line 1: version: 2 is not a version this game reads (1)"},
        {"huge count", Replace(good, wave0, "wave type=5 level=2 count=100000\n"),
         waveLine + ": waves[0].count: 100000 is more than 100"},
        {"overflowing count",
         Replace(good, wave0, "wave type=5 level=2 count=99999999999999999999\n"),
         waveLine + ": waves[0].count: 99999999999999999999 is more than 100"},
        {"not a number", Replace(good, wave0, "wave type=5 level=2 count=1e3\n"),
         waveLine + ": waves[0].count: '1e3' is not a whole number"},
        {"unknown unit type", Replace(good, wave0, "wave type=60 level=2 count=10\n"),
         waveLine + ": waves[0].type: 60 is more than 59"},
        {"level 0", Replace(good, wave0, "wave type=5 level=0 count=10\n"),
         waveLine + ": waves[0].level: 0 is less than 1"},
        {"wave without count", Replace(good, wave0, "wave type=5 level=2\n"),
         waveLine + ": waves[0].count: missing"},
        {"unknown wave field", Replace(good, wave0, "wave type=5 level=2 count=1 speed=9\n"),
         waveLine + ": waves[0]: 'speed=9' is not a field of a wave (type, level, count, entry)"},
        {"too many waves", manyWaves,
         LineOf(good, "wave ", 40) + ": waves[40]: more than 40 waves"},
        {"too many entries", manyEntries,
         LineOf(good, "entry ", 8) + ": entries[8]: more than 8 entries"},
        {"unknown tile set", Replace(good, "tileset 2", "tileset 16"),
         LineOf(good, "tileset") + ": tileset: 16 is more than 15"},
        {"unknown music", Replace(good, "music battle1.ogg", "music ../../etc/passwd"),
         LineOf(good, "music") +
             ": music: '../../etc/passwd' is not one of battle1.ogg, battle2.ogg, battle3.ogg"},
        {"short map row", Replace(good, "map ...............", "map .............."),
         mapLine + ": map[0]: 14 characters, expected 15"},
        {"strange map cell", Replace(good, "map ...............", "map ......x........"),
         mapLine + ": map[0][6]: 'x' is neither '.' (ground) nor '=' (road)"},
        {"fourteen map rows", Replace(good, "map ...............\n", ""),
         LineOf(good, "map ", 13) + ": map: 14 rows, expected 15"},
        {"sixteen map rows",
         Replace(good, "map ...............\n", "map ...............\nmap ...............\n"),
         LineOf(good, "map ", 15) + ": map: a 16th row (a map has 15)"},
        {"entry off the map", Replace(good, "entry 0,7", "entry 15,7"),
         LineOf(good, "entry") + ": entries[0].col: 15 is more than 14"},
        {"entry in the ground", Replace(good, "entry 0,7", "entry 0,5"),
         LineOf(good, "entry") + ": entries[0]: no road from 0,5 to any facility"},
        {"no road to a facility", Replace(good, "map ==============.", "map =====.========."),
         LineOf(good, "entry") + ": entries[0]: no road from 0,7 to any facility"},
        {"facility hp 0", Replace(good, "facility 13,6 hp=30", "facility 13,6 hp=0"),
         LineOf(good, "facility") + ": facilities[0].hp: 0 is less than 1"},
        {"two facilities on one cell", Replace(good, "facility 13,8", "facility 13,6"),
         LineOf(good, "facility", 1) + ": facilities[1]: cell 13,6 already holds facilities[0]"},
        {"no waves", noWaves, "waves: none (a 'wave' line is needed)"},
        {"no facilities",
         Replace(Replace(good, "facility 13,6 hp=30 look=0\n", ""), "facility 13,8 hp=30 look=0\n",
                 ""),
         "facilities: none (a 'facility' line is needed)"},
        {"facility on ground", Replace(good, "facility 13,6", "facility 12,5"),
         LineOf(good, "facility") +
             ": facilities[0]: cell 12,5 is ground; a facility stands on road"},
        {"wave entry with no road",
         Replace(good, wave0, "wave type=5 level=2 count=10 entry=0,14\n"),
         waveLine + ": waves[0].entries[0]: no road from 0,14 to any facility"},
        {"rank given twice", Replace(good, "rank 2\n", "rank 2\nrank 3\n"),
         LineOf(good, "rank", 1) + ": rank: given again (first on " + LineOf(good, "rank") + ")"},
        {"unknown field", Replace(good, "rank 2\n", "rank 2\nlives 3\n"),
         LineOf(good, "rank", 1) + ": 'lives' is not a field of a mission file"},
        {"NUL byte", Replace(good, "name 周辺警備", std::string("name 周辺\0警備", 17)),
         nameLine + ": a NUL byte"},
        {"invalid UTF-8", Replace(good, "name 周辺警備", "name \xe5\x91\xa8\xff"),
         nameLine + ": not UTF-8 text"},
        {"surrogate in UTF-8", Replace(good, "name 周辺警備", "name \xed\xa0\x80"),
         nameLine + ": not UTF-8 text"},
        {"overlong UTF-8", Replace(good, "name 周辺警備", "name \xc0\xaf"),
         nameLine + ": not UTF-8 text"},
        {"control character", Replace(good, "name 周辺警備", "name \x1b[2J"),
         nameLine + ": a control character (code 27)"},
        {"long name", Replace(good, "name 周辺警備", "name " + std::string(201, 'a')),
         nameLine + ": name: longer than 200 bytes"},
        {"long line", Replace(good, "name 周辺警備", "name " + std::string(2000, 'a')),
         nameLine + ": longer than 1024 bytes"},
        {"a file past the cap", good + std::string(kMostStageFileBytes, '\n'),
         "the file is longer than 65536 bytes"},
        // The format has no nesting: brackets are only an unknown field.
        {"deep nesting", good + std::string(1000, '[') + "\n",
         LineOf(good, "wave ", 5) + ": '" + std::string(1000, '[') +
             "' is not a field of a mission file"},
    };
    for (const Case& c : cases) {
        const StageFileRead read = ReadStageFile(c.text);
        EXPECT_FALSE(read.ok) << c.name;
        // The whole message is compared, so any change to a limit or to the wording in the reader
        // must be made in the table too.
        EXPECT_EQ(read.error, c.error) << c.name;
    }
}

// Mangled files: every one is read or refused with a message, never more.
TEST(StageFile, MangledFilesAreReadOrRefusedWithAMessage) {
    const std::string good = GoodText();
    // A fixed seed gives one build the same 3000 files on each run, so a failure can be repeated.
    uint32_t seed = 12345;
    // A linear congruential generator that relies on unsigned wrap-around at 32 bits. The low 8
    // bits are dropped because they repeat after short cycles; the lowest one merely alternates.
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
    // Mostly characters that mean something in the format, plus NUL, 0xff, which never occurs in
    // UTF-8, and 0xe3, which starts a three-byte sequence and is broken when it stands alone.
    const char bytes[] = {'\0', '\n', '\r', ' ', '=', ',', '.', '#', '-', '9', 'x', '\xff', '\xe3'};
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = good;
        const int edits = 1 + static_cast<int>(next() % 4);
        for (int e = 0; e < edits; ++e) {
            // Needs a text that isn't empty, which the check at the end of the loop ensures for
            // the next edit.
            const size_t at = next() % text.size();
            switch (next() % 3) {
                case 0:
                    text[at] = bytes[next() % sizeof bytes];
                    break;
                case 1:
                    // Removes 1 to 8 bytes; erase stops at the end of the text by itself, so `at`
                    // may be close to it.
                    text.erase(at, 1 + next() % 8);
                    break;
                default:
                    // Copies up to 39 bytes of the text to another place, which gives repeated
                    // fields, joined lines and half lines. substr makes its own string, so
                    // inserting into the same text is fine.
                    text.insert(at, text.substr(next() % text.size(), next() % 40));
                    break;
            }
            // An erase may take the last bytes, and the next edit would then compute a remainder
            // by zero.
            if (text.empty()) text = "x";
        }
        const StageFileRead read = ReadStageFile(text);
        if (!read.ok) ++refused;
        // Exactly one of the two holds: a file that was read has no message, and a refused one
        // must have one.
        EXPECT_EQ(read.ok, read.error.empty()) << text;
        if (read.ok) {
            // Whatever the reader accepts, the writer must print in a form that the reader accepts
            // again.
            EXPECT_TRUE(ReadStageFile(StageFileText(read.stage)).ok) << text;
        }
    }
    // Keeps the test meaningful: were nearly all mangled files accepted, the refusal paths would
    // hardly be run.
    EXPECT_GT(refused, 1000);
}

TEST(StageFile, TheReadmesExampleIsAGoodFile) {
    const std::string readme =
        testsupport::ReadFile(std::string(KARSOLDE_SOURCE_DIR) + "/README.md");
    // The fence and the format's first line are searched for together, so other code blocks in the
    // README are passed over.
    const size_t start = readme.find("```\nkarsolde-stage 1\n");
    ASSERT_NE(start, std::string::npos);
    // Starts behind the opening fence's three backticks; from `start` itself the search would find
    // that fence again.
    const size_t end = readme.find("```", start + 3);
    ASSERT_NE(end, std::string::npos);
    // Skips the four bytes of the opening fence and its newline, and stops before the closing one:
    // with start 100 and end 500 it takes 396 bytes, 104 to 499.
    const StageFileRead read = ReadStageFile(readme.substr(start + 4, end - start - 4));
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.stage.titleEn, "Watch on the Pass");
    EXPECT_EQ(read.stage.stage.waves.size(), 2u);
    EXPECT_TRUE(StageWarnings(read.stage.stage).empty());
}

// The warnings of a stage being made, in Japanese (no catalogue loaded).
TEST(StageFile, WarningsOfAStageBeingMade) {
    // A new stage has no entries, facilities or waves, and each lack gives its own warning, in
    // that order.
    Stage empty = NewStage();
    EXPECT_EQ(StageWarnings(empty),
              (std::vector<std::string>{"敵の出現地点がありません", "守る施設がありません",
                                        "敵の部隊がありません"}));

    Stage stage = GetMission(BuildMissionTable(), 4);  // road along row 7 to 13,6 and 13,8
    // Index 7 * 15 + 5 = 110. The entry at 0,7 lies west of the cut and both of the mission's
    // facilities lie east of it.
    stage.map[7 * kMapSize + 5] = kGroundCell;         // the road cut
    stage.entrances.push_back({0, 0});                 // in the ground
    stage.facilities.push_back(MakeFacility(3, 3, 10, 0));
    Wave halved;
    SetWave(halved, 7, 1, 1);  // a type counted half: 0.5 rounds to none
    // The cell 14,7 is ground but touches the road at 13,7, east of the cut, so this entry still
    // has a way to the facilities and no warning is expected for it.
    AddWaveEntrance(halved, 14, 7);
    stage.waves.push_back(halved);
    // Entries come first, then facilities, then waves. Waves are counted from 1 here: the mission
    // has five, so the one added is number 6, unlike the reader's waves[5].
    EXPECT_EQ(
        StageWarnings(stage),
        (std::vector<std::string>{"出現地点 0,7 から施設への道がありません",
                                  "出現地点 0,0 から施設への道がありません",
                                  "施設 3,3 が道の上にありません", "第6部隊は数が0になります"}));
}

}  // namespace
