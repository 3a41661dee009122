// The eleven cities: world-map markers, facilities, pictures, music,
// missions, store stock, roads and the customs' permit rules.
#pragma once

#include <string>
#include <vector>

#include "content/ImageRect.h"
#include "content/Stage.h"

// One travel permit the customs can grant.
struct PermitRule {
    int kind = -1;  // -1 no condition, 1 rank, 2 all unit types owned
    int rank = 0;   // rank of a kind-1 condition
    int dest = 0;   // city the permit opens
    std::vector<std::string> refusal;  // lines while the condition is not met
    std::vector<std::string> grant;    // lines when the permit is granted
};

constexpr int kPermitNoCondition = -1;
constexpr int kPermitRank = 1;
constexpr int kPermitAllUnits = 2;

void SetRankCondition(PermitRule& rule, int rank);
void SetAllUnitsCondition(PermitRule& rule);
void SetDestination(PermitRule& rule, int city);

struct City {
    int mapX = 0;  // 16 x 16 marker on the world map, top-left
    int mapY = 0;
    bool hasStore = false;
    bool hasOffice = false;
    bool hasGuild = true;
    bool hasCustoms = false;
    bool needsClear = false;  // customs shown only after the ending
    ImageRect townRect;       // regions of the 320 x 240 backgrounds
    ImageRect officeRect;
    ImageRect storeRect;
    ImageRect customsRect;
    ImageRect guildRect;
    std::string name;
    std::string townMusic = "town1.mid";
    std::string storeMusic = "store1.mid";
    std::string guildMusic = "guild1.mid";
    std::string officeMusic = "office1.mid";
    std::string customsMusic = "customs1.mid";
    std::vector<int> links;        // cities joined by a road
    std::vector<Stage> missions;   // the office's missions in listing order
    std::vector<int> stock;        // typeIndex values the store sells
    std::vector<PermitRule> permits;
    bool shown = false;  // set by the world map before drawing
};

using CityTable = std::vector<City>;

CityTable BuildCityTable();
City GetCity(const CityTable& table, int index);  // deep copy
// The world map marks a city with a kCityMarkerSize square at (mapX, mapY).
constexpr int kCityMarkerSize = 16;
// Whether (x, y) lies strictly inside the city's marker.
bool OnCityMarker(const City& city, int x, int y);
// Highest index of a shown city whose marker holds (x, y) strictly inside,
// or -1.
int CityAt(const CityTable& table, int x, int y);
void AddLink(CityTable& table, int a, int b);
void AddPermit(CityTable& table, int city, const PermitRule& rule);
void AddMission(City& city, const Stage& stage);
void AddStock(City& city, int typeIndex);

// Mission numbers (0..36) each city offers, in listing order.
std::vector<int> CityMissionNumbers(int city);
