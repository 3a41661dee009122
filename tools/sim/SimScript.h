// The script of one simulated battle: the stage, the player's rank, sortie
// and stock, the seed, the tick limit, and the player's actions by tick.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "content/Stage.h"

enum class StageKind { None, Mission, Exam, File };

struct SimAction {
    enum Kind { Place, Upgrade, Recall, Next, Speed, Mark };
    Kind kind = Next;
    long long tick = 0;  // the tick during which it is applied
    int type = -1;       // Place
    int a = 0;           // Place, Upgrade, Recall: column; Speed: index; Mark: x
    int b = 0;           // Place, Upgrade, Recall: row; Mark: y
};

struct SimScript {
    StageKind stageKind = StageKind::None;
    int stageIndex = 0;
    Stage fileStage;  // StageKind::File: the stage read from the mission file
    int rank = 0;
    std::vector<int> sortie;               // up to 8 types, in slot order
    std::vector<std::pair<int, int>> own;  // (type, count) in script order
    uint32_t seed = 1;
    long long ticks = 200000;
    std::vector<SimAction> actions;  // in script order, ticks ascending
};

// At most this many ticks: 500 million ms at the slowest speed, well inside
// the battle clock's int.
constexpr long long kMaxSimTicks = 10000000;

// Parses a script; a "stage file PATH" line reads the mission file at PATH
// (relative to the current directory) there and then. On a malformed line (or a script without a stage) returns
// false with the 1-based line number (0 for a missing stage) and a message.
bool ParseSimScript(const std::string& text, SimScript& script, int& errorLine,
                    std::string& errorMessage);
