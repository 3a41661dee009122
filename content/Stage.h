// The record of one battle: map, tile set, waves, entry cells, facilities,
// music and the bookkeeping of missions and exams. Copies are deep.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/TilePoint.h"

constexpr int kMapSize = 15;  // cells per side
constexpr int kMapCells = kMapSize * kMapSize;
constexpr int kRoadCell = 0;
constexpr int kGroundCell = 1;
constexpr int kMaxFacilities = 4;

// One group of identical enemies.
struct Wave {
    int unitType = 0;  // typeIndex 0..59
    int level = 1;     // 1..20
    int count = 0;     // nominal size, times the type's waveCountFactor
    std::vector<TilePoint> entrances;  // empty = the stage's entrances
};

// A building of the player's that the enemies walk to; drawn from "town.bmp".
struct Facility {
    int x = 0;  // left pixel on the field
    int y = 0;  // top pixel
    int maxHp = 0;
    int hp = 0;
    int spriteX = 0;  // source of the picture in the facility sheet
    int spriteY = 0;
    int width = 32;
    int height = 32;
    int barColour = 1;  // HP bar: 1 green, 2 blue
};

struct Stage {
    int requiredRank = 0;
    std::string name;
    std::string music = "battle1.ogg";
    int reward = 0;  // G
    std::array<int, kMapCells> map{};  // element row * 15 + col; 0 road, 1 ground
    int tileset = 1;                    // 1..15
    std::vector<Wave> waves;
    std::vector<TilePoint> entrances;
    std::vector<Facility> facilities;  // 1 to 4
};

// A row of the exam table: a stage and the exam fee.
struct ExamStage : Stage {
    int fee = 0;  // G
};

Stage NewStage();
void SetName(Stage& stage, const std::string& text);
void SetMusic(Stage& stage, const std::string& file);
void SetMap(Stage& stage, const int cells[kMapCells]);
void AddWave(Stage& stage, const Wave& wave);
void AddEntrance(Stage& stage, int col, int row);
// Ignored once the stage holds four facilities.
void AddFacility(Stage& stage, const Facility& facility);
// Sets the three numbers and empties the wave's own entry list.
void SetWave(Wave& wave, int enemyType, int level, int count);
void AddWaveEntrance(Wave& wave, int col, int row);

// A facility on cell (col, row) with the picture of look 0..5.
Facility MakeFacility(int col, int row, int maxHp, int look);
// Fills a map from 15 strings of 15 digits '0' road / '1' ground, row 0 first.
void SetMapRows(Stage& stage, const char* const rows[kMapSize]);
