// karsolde-content: builds one of the game's content tables exactly as the
// game does and prints it as JSON (UTF-8) on standard output; or the screens'
// buttons by name, each with the point a click on it takes (its middle); or
// one built-in stage as a players' mission file (`stage mission N`,
// `stage exam N`).
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "content/CityTable.h"
#include "content/ExamTable.h"
#include "content/MissionTable.h"
#include "content/StageFile.h"
#include "content/UnitTable.h"
#include "tools/Output.h"
#include "screens/ButtonNames.h"

namespace {

using Json = nlohmann::ordered_json;

// The array of f(item) for every item, in order.
template <class Items, class F>
Json List(const Items& items, F f) {
    // Starts as an explicit array so that an empty list prints as []; a default Json is null and
    // would print as null when nothing is pushed.
    Json array = Json::array();
    for (const auto& item : items) array.push_back(f(item));
    return array;
}

// Flags are written as 0 and 1.
Json Flag(bool value) { return value ? 1 : 0; }

// Four plain numbers in braces become a JSON array, so a rectangle prints as [x, y, w, h] without
// keys and readers depend on this order.
Json Rect(const ImageRect& r) { return {r.x, r.y, r.w, r.h}; }

// Each cell becomes a [col, row] pair, column first: column 3 of row 7 prints as [3, 7].
Json Cells(const std::vector<TilePoint>& points) {
    return List(points, [](const TilePoint& p) { return Json::array({p.col, p.row}); });
}

// Used both for the weapons table and for the weapon nested in each unit, so a key changed here
// changes in both outputs.
Json WeaponJson(const WeaponType& w) {
    // The colours the pool's shots carry.
    const int shotColour = w.shots.empty() ? w.shotColour : w.shots.front().shotColour;
    // Follows the same rule as the shot colour: the first shot speaks for the whole pool, and the
    // weapon's own value counts only when the pool is empty. The emptiness test must come first,
    // since front() on an empty pool is undefined.
    const int blastColour = w.shots.empty() ? w.blastColour : w.shots.front().blastColour;
    // nlohmann reads the outer braces as an object only while every entry is a pair that begins
    // with a string; one entry of another shape would turn the whole result into an array.
    // ordered_json keeps the entries in the order written, so moving a line here moves the key in
    // the output.
    return Json{{"name", w.name},
                {"power", w.power},
                {"holdTime", w.holdTime},
                {"shotW", w.shotW},
                {"shotH", w.shotH},
                {"blast", w.blast},
                {"blastW", w.blastW},
                {"blastH", w.blastH},
                {"piercing", Flag(w.piercing)},
                {"shotSpeed", w.shotSpeed},
                {"range", w.range},
                {"shotCount", w.shotCount},
                {"reload", w.reload},
                {"mine", w.mine},
                {"shotColour", shotColour},
                {"blastColour", blastColour}};
}

Json UnitJson(const UnitType& u) {
    return Json{{"typeIndex", u.typeIndex},
                {"name", u.name},
                {"baseMaxHp", u.baseMaxHp},
                {"hp", u.hp},
                {"attack", u.attack},
                {"defence", u.defence},
                {"linkPower", u.linkPower},
                {"linkRadius", u.linkRadius},
                {"move", u.move},
                {"attackGrowth", u.attackGrowth},
                {"defenceGrowth", u.defenceGrowth},
                {"linkGrowth", u.linkGrowth},
                {"linkRadiusGrowth", u.linkRadiusGrowth},
                {"rangeGrowth", u.rangeGrowth},
                {"shotSpeedGrowth", u.shotSpeedGrowth},
                {"blastGrowth", u.blastGrowth},
                {"blastHGrowth", u.blastHGrowth},
                {"hpGrowth", u.hpGrowth},
                {"price", u.price},
                {"productionCost", u.productionCost},
                {"recallRefund", u.recallRefund},
                {"level", u.level},
                {"flying", Flag(u.flying)},
                {"jamRange", u.jamRange},
                {"evasion", u.evasion},
                {"hpRegen", u.hpRegen},
                {"stealth", Flag(u.stealth)},
                {"stealthRange", u.stealthRange},
                {"waveCountFactor", u.waveCountFactor},
                {"iconRect", Rect(u.iconRect)},
                {"portraitRect", Rect(u.portraitRect)},
                {"enemyText", u.enemyText},
                {"playerText", u.playerText},
                {"weapon", WeaponJson(u.weapon)}};
}

// Takes the part that missions and exams share; Exams passes its own stage type through here and
// then adds what is particular to it.
Json StageJson(const Stage& s) {
    Json waves = List(s.waves, [](const Wave& w) {
        return Json{{"unitType", w.unitType},
                    {"level", w.level},
                    {"count", w.count},
                    {"entrances", Cells(w.entrances)}};
    });
    Json facilities = List(s.facilities, [](const Facility& f) {
        return Json{{"x", f.x},
                    {"y", f.y},
                    {"maxHp", f.maxHp},
                    {"hp", f.hp},
                    {"spriteX", f.spriteX},
                    {"spriteY", f.spriteY},
                    {"width", f.width},
                    {"height", f.height},
                    {"barColour", f.barColour}};
    });
    // The two local arrays are moved into the result, so they must not be read after this
    // statement.
    return Json{{"name", s.name},
                {"requiredRank", s.requiredRank},
                {"reward", s.reward},
                {"music", s.music},
                {"tileset", s.tileset},
                {"map", Json(s.map)},
                {"entrances", Cells(s.entrances)},
                {"waves", std::move(waves)},
                {"facilities", std::move(facilities)}};
}

Json Units() {
    // The table is a temporary, which lives until the end of this statement; that is enough,
    // because List copies every value into the JSON before it returns.
    return List(BuildUnitTable().rows, UnitJson);
}

Json Weapons() {
    const WeaponTable table = BuildWeaponTable();
    Json out = Json::array();
    // Pushed in index order, so a weapon's position in the printed array is its index in the
    // table.
    for (int i = 0; i < kWeaponCount; ++i) out.push_back(WeaponJson(GetWeapon(table, i)));
    return out;
}

Json Missions() {
    const MissionTable table = BuildMissionTable();
    Json out = Json::array();
    // The position in the array is the mission number, the same number that the cities' "missions"
    // lists hold and that `stage mission N` accepts.
    for (int i = 0; i < kMissionCount; ++i) out.push_back(StageJson(GetMission(table, i)));
    return out;
}

Json Exams() {
    return List(BuildExamTable(),
                [](const ExamStage& exam) {
                    Json stage = StageJson(exam);
                    // Added after the shared keys, so "fee" prints last in each exam.
                    stage["fee"] = exam.fee;
                    return stage;
                });
}

// The mission numbers of a city's offers, found by their names.
Json MissionNumbers(const City& city, const MissionTable& missions) {
    Json out = Json::array();
    // The city's offers lead and the table is searched for each, so the numbers keep the order of
    // the offers: offers named like missions 4 and then 2 give [4, 2]. The search doesn't stop at
    // a match: a name borne by two missions gives both numbers, and a name found nowhere gives
    // none, so the result can differ in length from the offers.
    for (const Stage& stage : city.missions)
        for (int i = 0; i < kMissionCount; ++i)
            if (missions[i].name == stage.name) out.push_back(i);
    return out;
}

Json Cities() {
    const CityTable table = BuildCityTable();
    // Built once for all cities and captured by reference; the lambda runs only inside List, while
    // this table is still alive.
    const MissionTable missions = BuildMissionTable();
    return List(table, [&missions](const City& c) {
        Json permits = List(c.permits, [](const PermitRule& p) {
            return Json{{"kind", p.kind},
                        {"rank", p.rank},
                        {"dest", p.dest},
                        {"refusal", p.refusal},
                        {"grant", p.grant}};
        });
        return Json{{"name", c.name},
                    {"mapX", c.mapX},
                    {"mapY", c.mapY},
                    {"hasStore", Flag(c.hasStore)},
                    {"hasOffice", Flag(c.hasOffice)},
                    {"hasGuild", Flag(c.hasGuild)},
                    {"hasCustoms", Flag(c.hasCustoms)},
                    {"needsClear", Flag(c.needsClear)},
                    {"townRect", Rect(c.townRect)},
                    {"officeRect", Rect(c.officeRect)},
                    {"storeRect", Rect(c.storeRect)},
                    {"customsRect", Rect(c.customsRect)},
                    {"guildRect", Rect(c.guildRect)},
                    {"townMusic", c.townMusic},
                    {"storeMusic", c.storeMusic},
                    {"guildMusic", c.guildMusic},
                    {"officeMusic", c.officeMusic},
                    {"customsMusic", c.customsMusic},
                    {"links", Json(c.links)},
                    {"missions", MissionNumbers(c, missions)},
                    {"stock", Json(c.stock)},
                    {"permits", std::move(permits)}};
    });
}

Json Points(const NamedPoints& points) {
    // An explicit object, so that an empty set of points prints as {} and not as null.
    Json out = Json::object();
    for (const auto& [name, at] : points) out[name] = Json::array({at.x, at.y});
    return out;
}

// The buttons that stand in one place by name, and each town's menu (as
// before the ending) by the town's name on the map.
Json Buttons() {
    const CityTable cities = BuildCityTable();
    Json towns = Json::object();
    for (int i = 0; i < kCityCount; ++i) {
        // The towns are keyed by button name and not by index, so the names have to differ: a
        // second town with the same name would replace the first one's menu.
        towns[CityButtonName(i)] = Points(TownMenuPoints(cities[static_cast<size_t>(i)], 0));
    }
    return Json{{"screens", Points(FixedButtonPoints())}, {"towns", std::move(towns)}};
}

// A whole number in 0..count-1, or -1.
int StageNumber(const std::string& word, int count) {
    // These tests guard std::stoi, which throws on text without a number and on one too large for
    // int. Three digits always fit, and allowing digits alone also turns away signs, spaces and
    // trailing letters. Leading zeros pass, so "007" is 7.
    if (word.empty() || word.size() > 3 || word.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    const int n = std::stoi(word);
    // With a count of 37, "36" gives 36 and "37" gives -1.
    return n < count ? n : -1;
}

// `stage mission N` or `stage exam N` as a mission file; false on a wrong kind or number.
bool PrintStage(const std::string& kind, const std::string& number) {
    // Only the stage is filled in below; the other fields of the mission file keep their defaults.
    CustomStage custom;
    if (kind == "mission") {
        const int n = StageNumber(number, kMissionCount);
        // Leaves before anything is written, so a refused number puts nothing on standard output.
        if (n < 0) return false;
        custom.stage = GetMission(BuildMissionTable(), n);
    } else if (kind == "exam") {
        const int n = StageNumber(number, kExamCount);
        if (n < 0) return false;
        custom.stage = BuildExamTable()[static_cast<size_t>(n)];  // the stage, without the fee
    } else {
        return false;
    }
    const std::string text = StageFileText(custom);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return true;
}

// The ranges here are plain text, while PrintStage checks against kMissionCount and kExamCount;
// when a count changes, this text has to be changed by hand.
constexpr const char* kUsage =
    "usage: karsolde-content units|weapons|missions|exams|cities|buttons\n"
    "       karsolde-content stage mission 0..36|exam 0..9\n";

}  // namespace

int main(int argc, char** argv) {
    // Handled before the tables because its output is a mission file and not JSON. "stage" with
    // any other number of arguments falls through to the table names, matches none of them and
    // ends in the usage text.
    if (argc == 4 && std::string(argv[1]) == "stage") {
        if (!PrintStage(argv[2], argv[3])) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        return FinishOutput("karsolde-content");
    }
    // Any count but one argument leaves the name empty, which matches no table and so leads to the
    // usage text; argv[1] is read only when it is there.
    const std::string table = argc == 2 ? argv[1] : "";
    Json out;
    if (table == "units") out = Units();
    else if (table == "weapons") out = Weapons();
    else if (table == "missions") out = Missions();
    else if (table == "exams") out = Exams();
    else if (table == "cities") out = Cities();
    else if (table == "buttons") out = Buttons();
    else {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string text = out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    return FinishOutput("karsolde-content");
}
