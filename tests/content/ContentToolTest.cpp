// Runs karsolde-content as a program and checks the shape of its JSON.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Encoding.h"

namespace {

struct ToolRun {
    int exitCode = -1;
    std::string out;  // converted to Shift-JIS, like the literals here
    std::string err;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ToolRun RunTool(const std::string& args) {
    const std::string tool = KARSOLDE_BINARY_DIR "/karsolde-content";
    EXPECT_TRUE(std::ifstream(tool).good()) << "build the karsolde-content target first";
    // Tests run side by side in one folder: each keeps its own output files.
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::string outFile = name + ".out", errFile = name + ".err";
    const std::string command = tool + " " + args + " >" + outFile + " 2>" + errFile;
    const int status = std::system(command.c_str());
    ToolRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Utf8ToCp932(ReadFile(outFile));
    run.err = ReadFile(errFile);
    return run;
}

// Lines of the output at the given indentation, from the first line that
// opens the first element of the top-level array to the line closing it.
std::vector<std::string> FirstElementLines(const std::string& json) {
    std::istringstream in(json);
    std::vector<std::string> lines;
    std::string line;
    std::getline(in, line);  // "["
    std::getline(in, line);  // "  {"
    while (std::getline(in, line) && line != "  }," && line != "  }") lines.push_back(line);
    return lines;
}

// The keys of the first element, in order.
std::vector<std::string> FirstElementKeys(const std::string& json) {
    std::vector<std::string> keys;
    for (const std::string& line : FirstElementLines(json)) {
        if (line.rfind("    \"", 0) != 0) continue;
        keys.push_back(line.substr(5, line.find('"', 5) - 5));
    }
    return keys;
}

int CountElements(const std::string& json) {
    std::istringstream in(json);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) n += line == "  {";
    return n;
}

bool HasLine(const std::string& json, const std::string& wanted) {
    std::istringstream in(json);
    std::string line;
    while (std::getline(in, line))
        if (line == wanted) return true;
    return false;
}

const std::vector<std::string> kWeaponKeys = {
    "name",  "power",     "holdTime", "shotW",  "shotH", "blast",      "blastW",     "blastH",
    "piercing", "shotSpeed", "range", "shotCount", "reload", "mine", "shotColour", "blastColour"};

const std::vector<std::string> kStageKeys = {"name", "requiredRank", "reward",   "music", "tileset",
                                             "map",  "entrances",    "waves", "facilities"};

TEST(ContentTool, UnitsShape) {
    const ToolRun run = RunTool("units");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(CountElements(run.out), 60);
    const std::vector<std::string> keys = {
        "typeIndex",      "name",          "baseMaxHp",     "hp",
        "attack",         "defence",       "linkPower",     "linkRadius",
        "move",           "attackGrowth",  "defenceGrowth", "linkGrowth",
        "linkRadiusGrowth", "rangeGrowth", "shotSpeedGrowth", "blastGrowth",
        "blastHGrowth",   "hpGrowth",      "price",         "productionCost",
        "recallRefund",   "level",         "flying",        "jamRange",
        "evasion",        "hpRegen",       "stealth",       "stealthRange",
        "waveCountFactor", "iconRect",     "portraitRect",  "enemyText",
        "playerText",     "weapon"};
    EXPECT_EQ(FirstElementKeys(run.out), keys);
    const auto lines = FirstElementLines(run.out);
    EXPECT_EQ(lines[1], "    \"name\": \"ブライラ\",");
    EXPECT_TRUE(HasLine(run.out, "    \"iconRect\": [128, 352, 32, 32],"));
    EXPECT_TRUE(HasLine(run.out, "    \"portraitRect\": [560, 1980, 140, 180],"));
    EXPECT_TRUE(HasLine(run.out, "    \"name\": \"ラングドックⅢ-改\","));
    EXPECT_TRUE(HasLine(run.out, "    \"flying\": 1,"));
    EXPECT_TRUE(HasLine(run.out, "    \"hpRegen\": 0.1,"));
    EXPECT_TRUE(HasLine(run.out, "      \"name\": \"中距離砲\","));  // row 0's weapon
}

TEST(ContentTool, WeaponsShape) {
    const ToolRun run = RunTool("weapons");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(CountElements(run.out), 12);
    EXPECT_EQ(FirstElementKeys(run.out), kWeaponKeys);
    const auto lines = FirstElementLines(run.out);
    EXPECT_EQ(lines.front(), "    \"name\": \"近距離砲\",");
    EXPECT_EQ(lines[13], "    \"mine\": 0,");
    EXPECT_EQ(lines[14], "    \"shotColour\": 16777215,");
    EXPECT_EQ(lines[15], "    \"blastColour\": 16711680");
    EXPECT_TRUE(HasLine(run.out, "    \"shotColour\": 15658496,"));  // 0xEEEE00
}

TEST(ContentTool, MissionsShape) {
    const ToolRun run = RunTool("missions");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(CountElements(run.out), 37);
    EXPECT_EQ(FirstElementKeys(run.out), kStageKeys);
    const auto lines = FirstElementLines(run.out);
    EXPECT_EQ(lines[0], "    \"name\": \"山賊討伐依頼\",");
    EXPECT_EQ(lines[3], "    \"music\": \"battle1.ogg\",");
    EXPECT_EQ(lines[5].rfind("    \"map\": [1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,", 0),
              0u);
    EXPECT_EQ(lines[6], "    \"entrances\": [[0, 12]],");
    EXPECT_TRUE(HasLine(run.out, "        \"entrances\": [[11, 0]]"));
    EXPECT_TRUE(HasLine(run.out, "        \"spriteY\": 32,"));
}

TEST(ContentTool, ExamsShape) {
    const ToolRun run = RunTool("exams");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(CountElements(run.out), 10);
    std::vector<std::string> keys = kStageKeys;
    keys.push_back("fee");
    EXPECT_EQ(FirstElementKeys(run.out), keys);
    const auto lines = FirstElementLines(run.out);
    EXPECT_EQ(lines[0], "    \"name\": \"見習い防衛者\",");
    EXPECT_EQ(lines.back(), "    \"fee\": 0");
    EXPECT_TRUE(HasLine(run.out, "    \"fee\": 4500"));
}

TEST(ContentTool, CitiesShape) {
    const ToolRun run = RunTool("cities");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(CountElements(run.out), 11);
    const std::vector<std::string> keys = {
        "name",        "mapX",         "mapY",       "hasStore",   "hasOffice",   "hasGuild",
        "hasCustoms",  "needsClear",   "townRect",   "officeRect", "storeRect",   "customsRect",
        "guildRect",   "townMusic",    "storeMusic", "guildMusic", "officeMusic", "customsMusic",
        "links",       "missions",     "stock",      "permits"};
    EXPECT_EQ(FirstElementKeys(run.out), keys);
    EXPECT_TRUE(HasLine(run.out, "    \"missions\": [28, 31, 32, 33, 34, 35],"));
    EXPECT_TRUE(HasLine(run.out, "    \"links\": [3, 5, 8],"));
    EXPECT_TRUE(HasLine(
        run.out,
        "        \"refusal\": [\"まだ条件未達成ですね\", "
        "\"ランクが「見習い防衛者」になったら来てください\"],"));
    EXPECT_TRUE(HasLine(run.out, "        \"kind\": 2,"));
}

TEST(ContentTool, UnknownArgumentPrintsUsage) {
    for (const char* args : {"unit", "", "units weapons", "--help"}) {
        SCOPED_TRACE(args);
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find("usage"), std::string::npos);
    }
}

}  // namespace
