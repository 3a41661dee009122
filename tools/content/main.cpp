// karsolde-content: builds one of the game's content tables exactly as the
// game does and prints it as JSON (UTF-8) on standard output.
#include <charconv>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "content/CityTable.h"
#include "content/ExamTable.h"
#include "content/MissionTable.h"
#include "content/UnitTable.h"
#include "platform/Encoding.h"

namespace {

// A JSON value: a scalar already in its text form, an array or an object.
struct Json {
    enum Kind { kScalar, kArray, kObject } kind = kScalar;
    std::string text;
    std::vector<Json> items;
    std::vector<std::pair<std::string, Json>> members;

    static Json Array() { return Json{kArray, {}, {}, {}}; }
    static Json Object() { return Json{kObject, {}, {}, {}}; }
    Json& Add(Json value) {
        items.push_back(std::move(value));
        return *this;
    }
    Json& Set(const char* key, Json value) {
        members.emplace_back(key, std::move(value));
        return *this;
    }
};

Json Int(long long value) { return Json{Json::kScalar, std::to_string(value), {}, {}}; }

Json Flag(bool value) { return Int(value ? 1 : 0); }

Json Real(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return Json{Json::kScalar, text, {}, {}};
}

// A game string (Shift-JIS) as a JSON string in UTF-8.
Json Text(const std::string& cp932) {
    std::string out = "\"";
    for (char c : Cp932ToUtf8(cp932)) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default:
                if ((unsigned char)c < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", (unsigned char)c);
                    out += escape;
                } else {
                    out += c;
                }
        }
    }
    return Json{Json::kScalar, out + "\"", {}, {}};
}

// The array of f(item) for every item, in order.
template <class Items, class F>
Json List(const Items& items, F f) {
    Json array = Json::Array();
    for (const auto& item : items) array.Add(f(item));
    return array;
}

Json Rect(const ImageRect& r) {
    return Json::Array().Add(Int(r.x)).Add(Int(r.y)).Add(Int(r.w)).Add(Int(r.h));
}

Json Cells(const std::vector<TilePoint>& points) {
    return List(points,
                [](const TilePoint& p) { return Json::Array().Add(Int(p.col)).Add(Int(p.row)); });
}

bool IsFlat(const Json& value) {
    for (const Json& item : value.items)
        if (item.kind == Json::kObject || (item.kind == Json::kArray && !IsFlat(item)))
            return false;
    for (const auto& member : value.members)
        if (member.second.kind != Json::kScalar) return false;
    return true;
}

// Arrays and objects holding only scalars (and such arrays) stay on one line.
void Write(const Json& value, std::string& out, int indent) {
    if (value.kind == Json::kScalar) {
        out += value.text;
        return;
    }
    const bool array = value.kind == Json::kArray;
    const size_t count = array ? value.items.size() : value.members.size();
    if (count == 0) {
        out += array ? "[]" : "{}";
        return;
    }
    const bool flat = array && IsFlat(value);
    const std::string inner(indent + 2, ' ');
    out += array ? "[" : "{";
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) out += flat ? ", " : ",";
        if (!flat) out += "\n" + inner;
        if (!array) out += Text(value.members[i].first).text + ": ";
        Write(array ? value.items[i] : value.members[i].second, out, indent + 2);
    }
    if (!flat) out += "\n" + std::string(indent, ' ');
    out += array ? "]" : "}";
}

Json WeaponJson(const WeaponType& w) {
    // The colours the pool's shots carry.
    const int shotColour = w.shots.empty() ? w.shotColour : w.shots.front().shotColour;
    const int blastColour = w.shots.empty() ? w.blastColour : w.shots.front().blastColour;
    return Json::Object()
        .Set("name", Text(w.name))
        .Set("power", Int(w.power))
        .Set("holdTime", Int(w.holdTime))
        .Set("shotW", Int(w.shotW))
        .Set("shotH", Int(w.shotH))
        .Set("blast", Int(w.blast))
        .Set("blastW", Int(w.blastW))
        .Set("blastH", Int(w.blastH))
        .Set("piercing", Flag(w.piercing))
        .Set("shotSpeed", Int(w.shotSpeed))
        .Set("range", Int(w.range))
        .Set("shotCount", Int(w.shotCount))
        .Set("reload", Int(w.reload))
        .Set("mine", Int(w.mine))
        .Set("shotColour", Int(shotColour))
        .Set("blastColour", Int(blastColour));
}

Json UnitJson(const UnitType& u) {
    return Json::Object()
        .Set("typeIndex", Int(u.typeIndex))
        .Set("name", Text(u.name))
        .Set("baseMaxHp", Int(u.baseMaxHp))
        .Set("hp", Int(u.hp))
        .Set("attack", Int(u.attack))
        .Set("defence", Int(u.defence))
        .Set("linkPower", Int(u.linkPower))
        .Set("linkRadius", Int(u.linkRadius))
        .Set("move", Int(u.move))
        .Set("attackGrowth", Real(u.attackGrowth))
        .Set("defenceGrowth", Real(u.defenceGrowth))
        .Set("linkGrowth", Real(u.linkGrowth))
        .Set("linkRadiusGrowth", Real(u.linkRadiusGrowth))
        .Set("rangeGrowth", Real(u.rangeGrowth))
        .Set("shotSpeedGrowth", Real(u.shotSpeedGrowth))
        .Set("blastGrowth", Real(u.blastGrowth))
        .Set("blastHGrowth", Real(u.blastHGrowth))
        .Set("hpGrowth", Real(u.hpGrowth))
        .Set("price", Int(u.price))
        .Set("productionCost", Int(u.productionCost))
        .Set("recallRefund", Real(u.recallRefund))
        .Set("level", Int(u.level))
        .Set("flying", Flag(u.flying))
        .Set("jamRange", Int(u.jamRange))
        .Set("evasion", Real(u.evasion))
        .Set("hpRegen", Real(u.hpRegen))
        .Set("stealth", Flag(u.stealth))
        .Set("stealthRange", Int(u.stealthRange))
        .Set("waveCountFactor", Real(u.waveCountFactor))
        .Set("iconRect", Rect(u.iconRect))
        .Set("portraitRect", Rect(u.portraitRect))
        .Set("enemyText", Text(u.enemyText))
        .Set("playerText", Text(u.playerText))
        .Set("weapon", WeaponJson(u.weapon));
}

Json StageJson(const Stage& s) {
    Json waves = List(s.waves, [](const Wave& w) {
        return Json::Object()
            .Set("unitType", Int(w.unitType))
            .Set("level", Int(w.level))
            .Set("count", Int(w.count))
            .Set("entrances", Cells(w.entrances));
    });
    Json facilities = List(s.facilities, [](const Facility& f) {
        return Json::Object()
            .Set("x", Int(f.x))
            .Set("y", Int(f.y))
            .Set("maxHp", Int(f.maxHp))
            .Set("hp", Int(f.hp))
            .Set("spriteX", Int(f.spriteX))
            .Set("spriteY", Int(f.spriteY))
            .Set("width", Int(f.width))
            .Set("height", Int(f.height))
            .Set("barColour", Int(f.barColour));
    });
    return Json::Object()
        .Set("name", Text(s.name))
        .Set("requiredRank", Int(s.requiredRank))
        .Set("reward", Int(s.reward))
        .Set("music", Text(s.music))
        .Set("tileset", Int(s.tileset))
        .Set("map", List(s.map, Int))
        .Set("entrances", Cells(s.entrances))
        .Set("waves", std::move(waves))
        .Set("facilities", std::move(facilities));
}

Json Units() {
    return List(BuildUnitTable().rows, UnitJson);
}

Json Weapons() {
    const WeaponTable table = BuildWeaponTable();
    Json out = Json::Array();
    for (int i = 0; i < kWeaponCount; ++i) out.Add(WeaponJson(GetWeapon(table, i)));
    return out;
}

Json Missions() {
    const MissionTable table = BuildMissionTable();
    Json out = Json::Array();
    for (int i = 0; i < kMissionCount; ++i) out.Add(StageJson(GetMission(table, i)));
    return out;
}

Json Exams() {
    return List(BuildExamTable(),
                [](const ExamStage& exam) { return StageJson(exam).Set("fee", Int(exam.fee)); });
}

// The mission numbers of a city's offers, found by their names.
Json MissionNumbers(const City& city, const MissionTable& missions) {
    Json out = Json::Array();
    for (const Stage& stage : city.missions)
        for (int i = 0; i < kMissionCount; ++i)
            if (missions[i].name == stage.name) out.Add(Int(i));
    return out;
}

Json Cities() {
    const CityTable table = BuildCityTable();
    const MissionTable missions = BuildMissionTable();
    return List(table, [&missions](const City& c) {
        Json permits = List(c.permits, [](const PermitRule& p) {
            return Json::Object()
                .Set("kind", Int(p.kind))
                .Set("rank", Int(p.rank))
                .Set("dest", Int(p.dest))
                .Set("refusal", List(p.refusal, Text))
                .Set("grant", List(p.grant, Text));
        });
        return Json::Object()
            .Set("name", Text(c.name))
            .Set("mapX", Int(c.mapX))
            .Set("mapY", Int(c.mapY))
            .Set("hasStore", Flag(c.hasStore))
            .Set("hasOffice", Flag(c.hasOffice))
            .Set("hasGuild", Flag(c.hasGuild))
            .Set("hasCustoms", Flag(c.hasCustoms))
            .Set("needsClear", Flag(c.needsClear))
            .Set("townRect", Rect(c.townRect))
            .Set("officeRect", Rect(c.officeRect))
            .Set("storeRect", Rect(c.storeRect))
            .Set("customsRect", Rect(c.customsRect))
            .Set("guildRect", Rect(c.guildRect))
            .Set("townMusic", Text(c.townMusic))
            .Set("storeMusic", Text(c.storeMusic))
            .Set("guildMusic", Text(c.guildMusic))
            .Set("officeMusic", Text(c.officeMusic))
            .Set("customsMusic", Text(c.customsMusic))
            .Set("links", List(c.links, Int))
            .Set("missions", MissionNumbers(c, missions))
            .Set("stock", List(c.stock, Int))
            .Set("permits", std::move(permits));
    });
}

}  // namespace

int main(int argc, char** argv) {
    const std::string table = argc == 2 ? argv[1] : "";
    Json out;
    if (table == "units") out = Units();
    else if (table == "weapons") out = Weapons();
    else if (table == "missions") out = Missions();
    else if (table == "exams") out = Exams();
    else if (table == "cities") out = Cities();
    else {
        std::fputs("usage: karsolde-content units|weapons|missions|exams|cities\n", stderr);
        return 2;
    }
    std::string text;
    Write(out, text, 0);
    text += "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
