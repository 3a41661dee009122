// Runs karsolde-content as a program and checks its JSON: every table's
// element count, key order and sample values, read back with a JSON parser.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/SaveFile.h"
#include "core/SceneId.h"
#include "tests/support/Files.h"
#include "tests/support/Tier.h"

using namespace testsupport;

namespace {

using Json = nlohmann::ordered_json;

// The exit code stays at -1 until a run has ended normally, a value that none of the expected
// codes matches.
struct ToolRun {
    int exitCode = -1;
    std::string out;  // UTF-8, as printed
    std::string err;
};

// Runs the tool with standard output to a file in the test's own folder
// (tests run side by side), or to `device` (not read back) when given.
ToolRun RunTool(const std::string& args, const std::string& device = "") {
    const std::string tool = (BuildFolder() / "karsolde-content").string();
    EXPECT_TRUE(std::ifstream(tool).good()) << "build the karsolde-content target first";
    // Both output files live in this folder under fixed names, so a second run in the same test
    // overwrites the first. That is harmless to callers because the contents are read into the
    // ToolRun before it returns.
    const fs::path folder = ScratchFolder();
    const std::string outFile = device.empty() ? (folder / "out.txt").string() : device;
    const std::string errFile = (folder / "err.txt").string();
    // The shell splits args at its spaces, so "save murray 3" reaches the tool as three arguments
    // and an empty string as none.
    const std::string command = tool + " " + args + " >" + outFile + " 2>" + errFile;
    const int status = std::system(command.c_str());
    ToolRun run;
    // std::system returns a packed wait status, not the exit code itself, so the code is unpacked
    // first. Anything but a normal exit is reported as -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // With a device given, out stays empty, so such a test can judge only the exit code and the
    // error text.
    if (device.empty()) run.out = ReadFile(outFile);
    run.err = ReadFile(errFile);
    return run;
}

// The table printed for `args`: an array, or null when the output is not JSON.
Json Table(const std::string& args) {
    const ToolRun run = RunTool(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The false turns exceptions off: broken text gives a discarded value, which fails the array
    // check below with the start of the output shown, instead of throwing out of the test.
    Json table = Json::parse(run.out, nullptr, false);
    EXPECT_TRUE(table.is_array()) << run.out.substr(0, 200);
    // A null has size 0, so the callers' asserted element counts stop the test before it indexes
    // into a missing table.
    return table.is_array() ? table : Json();
}

// ordered_json keeps the keys as they were printed, so comparing this list checks their order as
// well as their presence.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

// A JSON string as game text (UTF-8, like the literals here).
std::string Text(const Json& value) { return value.get<std::string>(); }

// Whether some element of `table` has `key` equal to `value`.
bool AnyHas(const Json& table, const char* key, const Json& value) {
    // The contains check has to come first, because reading a missing key from a const object is
    // undefined in this library. Numbers compare by value, so 1 and 1.0 count as equal here; the
    // printed form needs a test on the raw text.
    for (const Json& element : table)
        if (element.contains(key) && element[key] == value) return true;
    return false;
}

bool AnyHasText(const Json& table, const char* key, const std::string& text) {
    return AnyHas(table, key, text);
}

// Compares complete lines, indentation and trailing comma included, so a value such as 2.05 can't
// pass for 2.0.
bool HasLine(const std::string& text, const std::string& wanted) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line == wanted) return true;
    return false;
}

// Shared by the weapons table and by the weapon nested in each unit, so a key added to one must
// appear in the other.
const std::vector<std::string> kWeaponKeys = {
    "name",  "power",     "holdTime", "shotW",  "shotH", "blast",      "blastW",     "blastH",
    "piercing", "shotSpeed", "range", "shotCount", "reload", "mine", "shotColour", "blastColour"};

// Missions have exactly these keys; exams have the same ones and then a fee.
const std::vector<std::string> kStageKeys = {"name", "requiredRank", "reward",   "music", "tileset",
                                             "map",  "entrances",    "waves", "facilities"};

TEST(SlowContentTool, Units) {
    const Json units = Table("units");
    // Asserted, not merely expected, because the lines below index the first element. The other
    // table tests do the same.
    ASSERT_EQ(units.size(), 60u);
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
    EXPECT_EQ(Keys(units[0]), keys);
    EXPECT_EQ(Text(units[0]["name"]), "ブライラ");
    EXPECT_EQ(Text(units[0]["weapon"]["name"]), "中距離砲");
    EXPECT_EQ(Keys(units[0]["weapon"]), kWeaponKeys);
    // Four numbers in braces make a JSON array, so the whole rectangle must match in one unit, not
    // each number somewhere.
    EXPECT_TRUE(AnyHas(units, "iconRect", Json{128, 352, 32, 32}));
    EXPECT_TRUE(AnyHas(units, "portraitRect", Json{560, 1980, 140, 180}));
    EXPECT_TRUE(AnyHasText(units, "name", "ラングドックⅢ-改"));
    EXPECT_TRUE(AnyHas(units, "flying", 1));
    EXPECT_TRUE(AnyHas(units, "hpRegen", 0.1));
}

TEST(SlowContentTool, NumbersKeepTheirTextForm) {
    // Whole reals keep their ".0", so a reader tells them from integers.
    const ToolRun run = RunTool("units");
    ASSERT_EQ(run.exitCode, 0);
    // The four leading spaces are the indentation of a key inside an element of the outer array; a
    // different indent in the tool's printing would fail here.
    EXPECT_TRUE(HasLine(run.out, "    \"attackGrowth\": 2.0,"));
    EXPECT_TRUE(HasLine(run.out, "    \"hpRegen\": 0.1,"));
    EXPECT_TRUE(HasLine(run.out, "    \"flying\": 1,"));
}

TEST(SlowContentTool, Weapons) {
    const Json weapons = Table("weapons");
    ASSERT_EQ(weapons.size(), 12u);
    EXPECT_EQ(Keys(weapons[0]), kWeaponKeys);
    EXPECT_EQ(Text(weapons[0]["name"]), "近距離砲");
    EXPECT_EQ(weapons[0]["mine"], 0);
    // Colours are printed as plain integers, so white is 16777215 in the output.
    EXPECT_EQ(weapons[0]["shotColour"], 0xFFFFFF);
    EXPECT_EQ(weapons[0]["blastColour"], 0xFF0000);
    EXPECT_TRUE(AnyHas(weapons, "shotColour", 0xEEEE00));
}

TEST(SlowContentTool, Missions) {
    const Json missions = Table("missions");
    ASSERT_EQ(missions.size(), 37u);
    EXPECT_EQ(Keys(missions[0]), kStageKeys);
    EXPECT_EQ(Text(missions[0]["name"]), "山賊討伐依頼");
    EXPECT_EQ(missions[0]["music"], "battle1.ogg");
    const Json& map = missions[0]["map"];
    // 225 cells are 15 rows of 15, stored row by row: index 16 is 1 * 15 + 1, the second cell of
    // the second row.
    ASSERT_EQ(map.size(), 225u);
    EXPECT_EQ(map[0], 1);
    EXPECT_EQ(map[16], 0);
    // Json::array keeps the outer list. Plain braces around a single value may copy that value
    // instead of wrapping it, and the list of points would turn into one point.
    EXPECT_EQ(missions[0]["entrances"], Json::array({Json{0, 12}}));
    // Not every mission needs its own wave entrances or a facility sprite, so the flags gather
    // over the whole table and each must be met at least once.
    bool waveEntrance = false, facilitySprite = false;
    for (const Json& mission : missions) {
        waveEntrance =
            waveEntrance || AnyHas(mission["waves"], "entrances", Json::array({Json{11, 0}}));
        facilitySprite = facilitySprite || AnyHas(mission["facilities"], "spriteY", 32);
    }
    EXPECT_TRUE(waveEntrance);
    EXPECT_TRUE(facilitySprite);
}

TEST(SlowContentTool, Exams) {
    const Json exams = Table("exams");
    ASSERT_EQ(exams.size(), 10u);
    // The copy leaves the shared list alone for the missions test; the fee has to be printed last.
    std::vector<std::string> keys = kStageKeys;
    keys.push_back("fee");
    EXPECT_EQ(Keys(exams[0]), keys);
    EXPECT_EQ(Text(exams[0]["name"]), "見習い防衛者");
    EXPECT_EQ(exams[0]["fee"], 0);
    EXPECT_TRUE(AnyHas(exams, "fee", 4500));
}

TEST(SlowContentTool, Cities) {
    const Json cities = Table("cities");
    ASSERT_EQ(cities.size(), 11u);
    const std::vector<std::string> keys = {
        "name",        "mapX",         "mapY",       "hasStore",   "hasOffice",   "hasGuild",
        "hasCustoms",  "needsClear",   "townRect",   "officeRect", "storeRect",   "customsRect",
        "guildRect",   "townMusic",    "storeMusic", "guildMusic", "officeMusic", "customsMusic",
        "links",       "missions",     "stock",      "permits"};
    EXPECT_EQ(Keys(cities[0]), keys);
    // The whole list is compared, so an extra, missing or reordered mission number in that city
    // fails.
    EXPECT_TRUE(AnyHas(cities, "missions", Json{28, 31, 32, 33, 34, 35}));
    EXPECT_TRUE(AnyHas(cities, "links", Json{3, 5, 8}));
    bool refusal = false, kind2 = false;
    for (const Json& city : cities) {
        // The refusal is a list of two lines. Two plain strings in braces make an array; the
        // library builds an object only when every item is itself a pair starting with a string.
        refusal = refusal || AnyHas(city["permits"], "refusal",
                                    Json{"まだ条件未達成ですね",
                                         "ランクが「見習い防衛者」になったら来てください"});
        kind2 = kind2 || AnyHas(city["permits"], "kind", 2);
    }
    EXPECT_TRUE(refusal);
    EXPECT_TRUE(kind2);
}

// The points the browser and Windows tests click by name: the buttons that
// stand in one place, and each town's menu by the town's name on the map.
TEST(SlowContentTool, Buttons) {
    const ToolRun run = RunTool("buttons");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The top level is an object here, so the Table helper, which insists on an array, can't be
    // used.
    const Json buttons = Json::parse(run.out, nullptr, false);
    ASSERT_TRUE(buttons.is_object()) << run.out.substr(0, 200);
    EXPECT_EQ(Keys(buttons), (std::vector<std::string>{"screens", "towns"}));
    const Json& screens = buttons["screens"];
    // Points are printed as [x, y] in screen pixels.
    EXPECT_EQ(screens["title.new_game"], Json({320, 385}));
    EXPECT_EQ(screens["file.slot2"], Json({270, 396}));
    EXPECT_EQ(screens["map.ural"], Json({108, 108}));
    EXPECT_EQ(screens["battle.speed8x"], Json({620, 470}));
    EXPECT_EQ(screens["dialogue.next"], Json({320, 430}));
    EXPECT_FALSE(screens.contains("town.store")) << "the town menu moves with the town";
    EXPECT_FALSE(screens.contains("sortie.next_page")) << "it moves with the caller";

    const Json& towns = buttons["towns"];
    // One entry for each of the 11 cities in the cities table, keyed by name instead of position.
    ASSERT_EQ(towns.size(), 11u);
    EXPECT_EQ(Keys(towns["ural"]), (std::vector<std::string>{"town.guild", "town.customs",
                                                             "town.game_data", "town.status",
                                                             "town.leave"}));
    EXPECT_EQ(towns["ural"]["town.game_data"], Json({75, 80}));
    // Only the number of buttons is checked for this town; the exact names and their order are
    // checked for ural.
    EXPECT_EQ(towns["murray"].size(), 7u);
    EXPECT_EQ(towns["yukon"]["town.office"], Json({75, 20}));
    EXPECT_FALSE(towns["rio_grande"].contains("town.customs")) << "open after the ending only";
}

// `save TOWN RANK`: a save the game loads, standing in that town's menu.
TEST(SlowContentTool, SaveInATown) {
    const ToolRun run = RunTool("save murray 3");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    GameState state;
    // The save is binary data on standard output, so it is decoded from the bytes with their
    // length and not treated as text.
    ASSERT_TRUE(DecodeSaveFile(reinterpret_cast<const uint8_t*>(run.out.data()), run.out.size(), state));
    EXPECT_EQ(run.out.size(), kSaveFileSize);
    EXPECT_EQ(state.sceneId, SCENE_TOWN);
    EXPECT_EQ(state.cityIndex, 1);
    EXPECT_EQ(state.rank, 3);
    EXPECT_EQ(state.money, NewGameState().money);
    for (int c = 0; c < kCityCount; ++c) {
        // The chosen town has index 1, so cities 0 and 1 must be permitted and visited and all
        // later ones closed.
        EXPECT_EQ(state.permit[c], c <= 1 ? 1 : 0) << c;
        EXPECT_EQ(state.visited[c], c <= 1 ? 1 : 0) << c;
    }
    // An unknown town, a rank too high, a negative rank, a missing rank and the two arguments
    // swapped. Each must be refused with nothing on standard output, so that no partial save is
    // left in a redirected file.
    for (const char* args : {"save nowhere 1", "save murray 11", "save murray -1", "save murray", "save 1 murray"}) {
        // Adds the arguments to any failure message from this round of the loop.
        SCOPED_TRACE(args);
        const ToolRun wrong = RunTool(args);
        EXPECT_EQ(wrong.exitCode, 2);
        EXPECT_TRUE(wrong.out.empty());
        EXPECT_NE(wrong.err.find("usage"), std::string::npos);
    }
}

TEST(SlowContentTool, UnknownArgumentPrintsUsage) {
    // A near miss of a table name, no argument at all, two tables at once and an option: the tool
    // takes exactly one known request and answers anything else with code 2.
    for (const char* args : {"unit", "", "units weapons", "--help"}) {
        SCOPED_TRACE(args);
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find("usage"), std::string::npos);
    }
}

TEST(SlowContentTool, LostOutputExits1WithAMessage) {
    // /dev/full opens normally but fails every write for lack of space. The tool therefore has to
    // notice the failed write itself, and exit code 1 keeps this apart from the 2 for wrong
    // arguments.
    const ToolRun run = RunTool("units", "/dev/full");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("karsolde-content: the output could not be written"), std::string::npos)
        << run.err;
}

}  // namespace
