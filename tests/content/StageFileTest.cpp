// The mission file: every built-in stage printed and read back field for
// field, and broken or hostile files refused with a message naming the place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ExamTable.h"
#include "content/MissionTable.h"
#include "content/StageFile.h"

namespace {

// Every field of a stage record, one by one, so a failure names it.
void ExpectSameStage(const Stage& a, const Stage& b, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(a.requiredRank, b.requiredRank);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.music, b.music);
    EXPECT_EQ(a.reward, b.reward);
    EXPECT_EQ(a.map, b.map);
    EXPECT_EQ(a.tileset, b.tileset);
    EXPECT_EQ(a.entrances, b.entrances);
    ASSERT_EQ(a.waves.size(), b.waves.size());
    for (size_t i = 0; i < a.waves.size(); ++i) {
        EXPECT_EQ(a.waves[i].unitType, b.waves[i].unitType) << "wave " << i;
        EXPECT_EQ(a.waves[i].level, b.waves[i].level) << "wave " << i;
        EXPECT_EQ(a.waves[i].count, b.waves[i].count) << "wave " << i;
        EXPECT_EQ(a.waves[i].entrances, b.waves[i].entrances) << "wave " << i;
    }
    ASSERT_EQ(a.facilities.size(), b.facilities.size());
    for (size_t i = 0; i < a.facilities.size(); ++i) {
        const Facility& f = a.facilities[i];
        const Facility& g = b.facilities[i];
        EXPECT_EQ(f.x, g.x);
        EXPECT_EQ(f.y, g.y);
        EXPECT_EQ(f.maxHp, g.maxHp);
        EXPECT_EQ(f.hp, g.hp);
        EXPECT_EQ(f.spriteX, g.spriteX);
        EXPECT_EQ(f.spriteY, g.spriteY);
        EXPECT_EQ(f.width, g.width);
        EXPECT_EQ(f.height, g.height);
        EXPECT_EQ(f.barColour, g.barColour);
    }
}

std::vector<std::pair<std::string, Stage>> BuiltInStages() {
    std::vector<std::pair<std::string, Stage>> stages;
    const MissionTable missions = BuildMissionTable();
    for (int i = 0; i < kMissionCount; ++i)
        stages.emplace_back("mission " + std::to_string(i), GetMission(missions, i));
    const ExamTable exams = BuildExamTable();
    for (int i = 0; i < kExamCount; ++i)
        stages.emplace_back("exam " + std::to_string(i), exams[static_cast<size_t>(i)]);
    return stages;
}

TEST(StageFile, EveryBuiltInStageReadsBackFieldForField) {
    for (const auto& [what, stage] : BuiltInStages()) {
        CustomStage custom;
        custom.stage = stage;
        const std::string text = StageFileText(custom);
        const StageFileRead read = ReadStageFile(text);
        ASSERT_TRUE(read.ok) << what << ": " << read.error << "\n" << text;
        ExpectSameStage(read.stage.stage, stage, what);
        EXPECT_EQ(StageFileText(read.stage), text) << what;
        EXPECT_TRUE(StageWarnings(stage).empty()) << what;
    }
}

TEST(StageFile, TitlesAndDescriptionsReadBack) {
    CustomStage custom;
    custom.stage = GetMission(BuildMissionTable(), 4);
    custom.titleJa = "砦の夜";
    custom.titleEn = "Night at the fort";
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
        if (at == std::string::npos) break;
        ++at;
    }
    ADD_FAILURE() << "no line starting " << start;
    return "";
}

TEST(StageFile, BrokenFilesAreRefusedNamingThePlace) {
    const std::string good = GoodText();
    ASSERT_TRUE(ReadStageFile(good).ok);
    const std::string wave0 = "wave type=5 level=2 count=10\n";
    const std::string manyWaves = [&] {
        std::string waves;
        for (int i = 0; i < 41; ++i) waves += wave0;
        return Replace(good, wave0, waves);
    }();
    std::string entries;
    for (int i = 0; i < 9; ++i) entries += "entry 0,7\n";
    const std::string manyEntries = Replace(good, "entry 0,7\n", entries);
    std::string noWaves = good.substr(0, good.find("wave "));
    struct Case {
        std::string name, text, error;
    };
    const std::string waveLine = LineOf(good, "wave type=5");
    const std::string mapLine = LineOf(good, "map ");
    const std::string nameLine = LineOf(good, "name");
    const Case cases[] = {
        {"empty", "", "line 1: expected 'karsolde-stage 1' (a mission file's first line)"},
        {"newer version", Replace(good, "karsolde-stage 1", "karsolde-stage 2"),
         "line 1: version: 2 is not a version this game reads (1)"},
        {"huge count", Replace(good, wave0, "wave type=5 level=2 count=100000\n"),
         waveLine + ": waves[0].count: 100000 is more than 100"},
        {"overflowing count", Replace(good, wave0, "wave type=5 level=2 count=99999999999999999999\n"),
         waveLine + ": waves[0].count: '99999999999999999999' is not a whole number"},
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
        {"sixteen map rows", Replace(good, "map ...............\n", "map ...............\nmap ...............\n"),
         LineOf(good, "map ", 15) + ": map: a 16th row (a map has 15)"},
        {"entry off the map", Replace(good, "entry 0,7", "entry 15,7"),
         LineOf(good, "entry") + ": entries[0].col: 15 is more than 14"},
        {"entry in the ground", Replace(good, "entry 0,7", "entry 0,5"),
         LineOf(good, "entry") + ": entries[0]: no road from 0,5 to any facility"},
        {"no road to a facility",
         Replace(good, "map ==============.", "map =====.========."),
         LineOf(good, "entry") + ": entries[0]: no road from 0,7 to any facility"},
        {"facility hp 0", Replace(good, "facility 13,6 hp=30", "facility 13,6 hp=0"),
         LineOf(good, "facility") + ": facilities[0].hp: 0 is less than 1"},
        {"two facilities on one cell", Replace(good, "facility 13,8", "facility 13,6"),
         LineOf(good, "facility", 1) + ": facilities[1]: cell 13,6 already holds facilities[0]"},
        {"no waves", noWaves, "waves: none (a 'wave' line is needed)"},
        {"no facilities", Replace(Replace(good, "facility 13,6 hp=30 look=0\n", ""), "facility 13,8 hp=30 look=0\n", ""),
         "facilities: none (a 'facility' line is needed)"},
        {"facility on ground", Replace(good, "facility 13,6", "facility 12,5"),
         LineOf(good, "facility") + ": facilities[0]: cell 12,5 is ground; a facility stands on road"},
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
        EXPECT_EQ(read.error, c.error) << c.name;
    }
}

}  // namespace
