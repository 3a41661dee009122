// The paid missions of the request offices.
#pragma once

#include <vector>

#include "content/Stage.h"

constexpr int kMissionCount = 37;
constexpr int kMissionSlotCount = 40;  // slots 37..39 are never used

using MissionTable = std::vector<Stage>;

MissionTable BuildMissionTable();
Stage GetMission(const MissionTable& table, int index);  // a copy
