// One of the 60 unit types (15 models in 4 grades). A row of the unit table
// is also the record of a placed unit or an enemy in battle.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "content/ImageRect.h"
#include "content/TilePoint.h"
#include "content/WeaponType.h"

constexpr int kModelCount = 15;
constexpr int kGradeCount = 4;
constexpr int kMaxLevel = 20;

struct UnitType {
    std::list<TilePoint> path;  // battle-time: waypoints still to walk
    std::string name;           // model name + grade suffix
    int baseMaxHp = 0;          // maximum HP at level 1
    int hp = 0;
    int attack = 0;     // at level 1
    int defence = 0;    // at level 1
    int linkPower = 0;  // at level 1; 0 = does not link
    int linkRadius = 32;  // pixels, at level 1
    int move = 0;
    int typeIndex = 0;  // grade * 15 + model
    double attackGrowth = 2.0;
    double defenceGrowth = 0.5;
    double linkGrowth = 0.0;
    double linkRadiusGrowth = 0.0;
    double rangeGrowth = 0.2;
    double shotSpeedGrowth = 0.25;
    double blastGrowth = 0.1;  // also the range growth of mine weapons
    double blastHGrowth = 0.1;
    double hpGrowth = 5.0;
    int price = 0;           // store price, G
    int productionCost = 0;  // battle resources to place one
    double recallRefund = 0.8;
    int upgradeSpent = 0;  // battle-time
    int level = 1;         // 1..20
    bool flying = false;
    int jamRange = 0;  // cells; 0 = no jamming
    double evasion = 0.0;
    int evadeShow = 0;  // battle-time
    double hpRegen = 0.0;
    int regenTimer = 0;  // battle-time
    bool stealth = false;
    int stealthRange = 0;  // cells
    double waveCountFactor = 1.0;
    ImageRect iconRect;      // 32 x 32 cell in the four facing sheets
    ImageRect portraitRect;  // 140 x 180 cell in the portrait sheet
    int holdTicks = 0;              // battle-time
    std::vector<int> hitShotIds;    // battle-time
    int facing = 0;                 // battle-time: 0 down, 1 left, 2 right, 3 up
    std::string enemyText;
    std::string playerText;
    bool marked = false;  // battle-time
    int x = 0;            // battle-time, the rest of the block too
    int y = 0;
    int side = 0;
    int targetFacility = 0;
    int waypointX = 0;
    int waypointY = 0;
    TilePoint entry{-1, -1};  // an enemy's entry cell; (-1, -1) for the rest
    WeaponType weapon;  // the unit's own copy
};

// Values at level L: base + (int)((L - 1) * growth).
int MaxHpAt(const UnitType& unit, int level);
int AttackAt(const UnitType& unit, int level);
int DefenceAt(const UnitType& unit, int level);
int LinkPowerAt(const UnitType& unit, int level);
int LinkRadiusAt(const UnitType& unit, int level);  // pixels
int RangeAt(const UnitType& unit, int level);       // cells
double AttackSpeed(const UnitType& unit);           // shotCount * 10 / reload

// Model and grade of a type index, and the grade's name suffix.
inline int ModelOf(int typeIndex) { return typeIndex % kModelCount; }
inline int GradeOf(int typeIndex) { return typeIndex / kModelCount; }
const char* GradeSuffix(int grade);  // "", "Ⅱ", "Ⅲ", "Ⅲ-改"
// The type's name as the player reads it: its model's name and grade suffix
// in the language in use (`name` itself in Japanese).
std::string UnitName(const UnitType& unit);
