// The maps of the missions, in MissionMaps.cpp: for each mission its 15 rows,
// row 0 at the top, '0' road and '1' ground.
#pragma once

#include "content/MissionTable.h"
#include "content/Stage.h"

extern const char* const kMissionMaps[kMissionCount][kMapSize];
