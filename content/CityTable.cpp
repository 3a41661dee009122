// The eleven cities, indexed like the city names.
#include "content/CityTable.h"

#include "content/MissionTable.h"
#include "core/Constants.h"
#include "core/GameState.h"
#include "core/Translate.h"

namespace {

// Turns the fixed rows below into the table of cities, then joins the cities by roads and permits.
// BuildCityTable fills every city first, because links and permits refer to cities by index, and
// the Add functions set a city's building flags as its contents arrive. The other functions read
// the result, finding the city under a point or copying one out, except CityMissionNumbers, which
// reads the rows directly.
constexpr int kBackWidth = 320;  // every background region is 320 x 240
constexpr int kBackHeight = 240;

// An empty list leaves the matching office or store flag untouched, as in rows 0 and 10. A mission
// may stand in several rows: mission 3 is offered by cities 1 and 2.
struct CityRow {
    int mapX;
    int mapY;
    int townX;  // town background region
    int townY;
    int facilityX;  // office, store, customs and guild background regions
    int facilityY;
    int townMusic;  // 1..6: "town1.mid".."town6.mid"
    std::vector<int> missions;  // mission numbers, in listing order
    std::vector<int> stock;     // typeIndex values, in listing order
};

// clang-format off
const CityRow kCityRows[kCityCount] = {
    //  marker     town      facilities music missions                  stock
    {100, 100,   0,   0,   0,   0, 1, {},                        {}},
    {150,  50,   0,   0,   0,   0, 1, {0, 1, 2, 3},              {0, 1, 2, 3, 4, 10, 11, 12}},
    {200, 100,   0, 240, 320,   0, 2, {0, 3, 4, 5, 6, 7},        {5, 6, 7, 8, 9, 13, 14}},
    {220, 160, 320,   0, 320,   0, 2, {4, 7, 8, 9, 10, 11},      {15, 16, 17, 18, 19, 25, 26, 27}},
    {300, 250, 320,   0,   0, 240, 3, {9, 10, 12, 13, 14, 15},   {20, 21, 22, 23, 24, 28, 29}},
    {250, 300,   0, 240,   0, 240, 3, {14, 15, 16, 17, 18, 19},  {30, 31, 32, 33, 34, 40, 41, 42}},
    {200, 360, 320, 240, 320, 240, 4, {17, 19, 20, 21, 22, 23},  {35, 36, 37, 38, 39, 43, 44}},
    {140, 290, 320, 240, 320, 240, 4, {20, 21, 24, 25, 26, 27},  {45, 46, 47, 48, 49}},
    {350, 320,   0, 480, 320, 240, 5, {24, 26, 28, 29, 30, 31},  {50, 51, 52, 53, 54}},
    {430, 280,   0, 480, 320, 240, 5, {28, 31, 32, 33, 34, 35},  {55, 56, 57, 58, 59}},
    {470, 130, 320, 480, 320, 240, 6, {36},                      {}},
};
// clang-format on

constexpr int kNoGuildCity = 10;     // ユーコン has only the request office
// This is also the city whose customs grant the last permit, the one that asks for all units.
constexpr int kAfterEndingCity = 9;  // its customs open after the ending

ImageRect BackRegion(int x, int y) { return {x, y, kBackWidth, kBackHeight}; }

PermitRule RankPermit(int rank, int dest) {
    PermitRule rule;
    SetRankCondition(rule, rank);
    SetDestination(rule, dest);
    return rule;
}

}  // namespace

// The rank is also the index into kRankNames, so it must be a valid one.
void SetRankCondition(PermitRule& rule, int rank) {
    rule.kind = kPermitRank;
    rule.rank = rank;
    // The lines are made in the language in use when the table is built.
    rule.refusal = {_("まだ条件未達成ですね"),
                    FormatText(_("ランクが「%s」になったら来てください"), _(kRankNames[rank]))};
}

// Leaves rule.rank as it was, since this kind of condition has no rank.
void SetAllUnitsCondition(PermitRule& rule) {
    rule.kind = kPermitAllUnits;
    rule.refusal = {_("まだ条件未達成ですね"), _("全てのユニットを入手したらまた来てください")};
}

// Touches other fields than the condition setters do, so the two may be called in either order.
void SetDestination(PermitRule& rule, int city) {
    rule.dest = city;
    rule.grant = {_("条件を達成したようですね"),
                  FormatText(_("%sへの地図をお受け取りください"), _(kCityNames[city]))};
}

// Needs no built table; the city must be from 0 to kCityCount - 1. The list is a copy, empty for
// cities 0 and 10.
std::vector<int> CityMissionNumbers(int city) { return kCityRows[city].missions; }

CityTable BuildCityTable() {
    const MissionTable missionTable = BuildMissionTable();
    CityTable table(kCityCount);
    for (int i = 0; i < kCityCount; ++i) {
        const CityRow& row = kCityRows[i];
        City& city = table[i];
        city.name = kCityNames[i];
        city.mapX = row.mapX;
        city.mapY = row.mapY;
        city.townRect = BackRegion(row.townX, row.townY);
        city.officeRect = BackRegion(row.facilityX, row.facilityY);
        // A row has one facility region, so all four buildings share it.
        city.storeRect = city.officeRect;
        city.customsRect = city.officeRect;
        city.guildRect = city.officeRect;
        // The rows count music from 1, the array from 0: city 4 has 3 and takes kTownMusic[2].
        city.townMusic = kTownMusic[row.townMusic - 1];
        // CityAt passes over a city until this is set to true.
        city.shown = false;
        if (i == kNoGuildCity) city.hasGuild = false;
        if (i == kAfterEndingCity) city.needsClear = true;
        for (int mission : row.missions) AddMission(city, GetMission(missionTable, mission));
        for (int type : row.stock) AddStock(city, type);
    }
    // Roads and permits run along the chain of cities, except that ジューバ (8)
    // lies on a road from ザンベジ (4) while ブラマプトラ (7) grants its permit.
    for (int k = 0; k <= 8; ++k) {
        // City 7 is thus left with a single road, to city 6, while city 4 ends up with the links
        // 3, 5 and 8.
        if (k == 7) {
            AddLink(table, 8, 4);
            AddPermit(table, 7, RankPermit(8, 8));
            continue;
        }
        // For k = 3 this joins cities 4 and 3, and city 3 grants the permit to city 4 at rank 4.
        AddLink(table, k + 1, k);
        AddPermit(table, k, RankPermit(k + 1, k + 1));
    }
    // The last city is handled outside the loop because its permit depends on the units owned, not
    // on a rank.
    PermitRule lastRule;
    SetAllUnitsCondition(lastRule);
    SetDestination(lastRule, 10);
    AddLink(table, 10, 9);
    AddPermit(table, 9, lastRule);
    return table;
}

// Hands out a copy, so changing it does not change the table.
City GetCity(const CityTable& table, int index) { return table[index]; }

// The marker's position is its top left corner, and the border does not count: at mapX 100 the
// first x that hits is 101.
bool OnCityMarker(const City& city, int x, int y) {
    return city.mapX < x && x < city.mapX + kCityMarkerSize && city.mapY < y &&
           y < city.mapY + kCityMarkerSize;
}

int CityAt(const CityTable& table, int x, int y) {
    // Runs from the end, so the higher index wins where shown markers overlap. The cast keeps i
    // signed; an unsigned index could never fall below 0 to end the loop.
    for (int i = (int)table.size() - 1; i >= 0; --i) {
        if (table[i].shown && OnCityMarker(table[i], x, y)) return i;
    }
    return -1;
}

// Stores the road at both ends, so one call per pair is enough; a second would list it twice.
void AddLink(CityTable& table, int a, int b) {
    table[a].links.push_back(b);
    table[b].links.push_back(a);
}

// A city gets customs only through a permit, so city 10, which grants none, is not given any here.
void AddPermit(CityTable& table, int city, const PermitRule& rule) {
    table[city].permits.push_back(rule);
    table[city].hasCustoms = true;
}

// Appends without looking for duplicates, so the listing order is the order of the calls.
void AddMission(City& city, const Stage& stage) {
    city.missions.push_back(stage);
    city.hasOffice = true;
}

void AddStock(City& city, int typeIndex) {
    city.stock.push_back(typeIndex);
    city.hasStore = true;
}
