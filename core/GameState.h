// The complete persistent progress of one game: a plain 344-byte record that
// is copied by value into every mode and battle, and forms the body of every
// save file. Its layout is a file format.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

constexpr int kUnitTypeCount = 60;
constexpr int kSortieSlots = 8;
constexpr int kCityCount = 11;
constexpr int kRankCount = 11;       // ranks 0..10
constexpr int kMaxMoney = 9999999;
constexpr int kMaxUnitsOfType = 99;  // the store sells no more of a type

struct GameState {
    double formatVersion;   // kVersionMark (1.02), set by the program start
    uint8_t marker;         // 0x20, set by the program start
    uint8_t padding1[3];
    int32_t sceneId;        // the next mode to run (SceneId)
    int32_t rank;           // 0..10
    int32_t money;          // 0..9999999
    int32_t baseResources;  // base of a battle's starting resources
    int32_t cityIndex;      // 0..10
    int32_t townStep;
    int32_t officeStep;     // a battle writes its result here: 2 won, 3 lost
    int32_t guildStep;      // likewise
    int32_t unitStock[kUnitTypeCount];
    int32_t sortie[kSortieSlots];  // unit-type index per slot, -1 empty
    uint8_t permit[kCityCount];    // 1 = the player may travel there
    uint8_t visited[kCityCount];   // 1 = the town has been entered once
    uint8_t padding2[2];
    int32_t clearCount;     // times the ending has been reached
};

static_assert(std::endian::native == std::endian::little,
              "the record is stored as raw little-endian bytes");
static_assert(sizeof(GameState) == 344);
static_assert(offsetof(GameState, formatVersion) == 0);
static_assert(offsetof(GameState, marker) == 8);
static_assert(offsetof(GameState, sceneId) == 12);
static_assert(offsetof(GameState, rank) == 16);
static_assert(offsetof(GameState, money) == 20);
static_assert(offsetof(GameState, baseResources) == 24);
static_assert(offsetof(GameState, cityIndex) == 28);
static_assert(offsetof(GameState, townStep) == 32);
static_assert(offsetof(GameState, officeStep) == 36);
static_assert(offsetof(GameState, guildStep) == 40);
static_assert(offsetof(GameState, unitStock) == 44);
static_assert(offsetof(GameState, sortie) == 284);
static_assert(offsetof(GameState, permit) == 316);
static_assert(offsetof(GameState, visited) == 327);
static_assert(offsetof(GameState, clearCount) == 340);

// Sets the fields that have a reset value: rank 0, 500 G, base resources 60,
// city 0, office step 0, five units each of types 0 and 1, an empty sortie,
// only city 0 permitted, nothing visited, no clears. Every other byte is
// cleared first.
void ResetGameState(GameState& state);

// The state the program starts with: reset, the version mark, marker 0x20,
// title.
GameState NewGameState();

// Whether two records hold the same progress: rank, money, base resources,
// city, units, permits, visits and clears. The screens' steps and the last
// sortie, which every visit to a facility rewrites, are left out.
bool SameProgress(const GameState& a, const GameState& b);

// Sums that start from a value in the record. A loaded record may hold any
// int in these fields, so they are computed wide and never overflow; for the
// values the game writes itself they are the plain sums.

// value + amount, held at the ends of int.
int SaturatingAdd(int value, int amount);
// money + amount, never above 9999999 (sales and rewards).
int AddMoney(int money, int amount);
// The battle resources every battle starts with: baseResources + 40 x rank.
int StartingResources(const GameState& state);
