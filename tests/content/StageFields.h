// Stage records compared field by field, and the built-in stages by name
// ("mission 0" .. "mission 36", "exam 0" .. "exam 9"), for the mission-file tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/ExamTable.h"
#include "content/MissionTable.h"
#include "content/Stage.h"

namespace testsupport {

// Every field of a stage record, one by one, so a failure names it.
inline void ExpectSameStage(const Stage& a, const Stage& b, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(a.requiredRank, b.requiredRank);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.music, b.music);
    EXPECT_EQ(a.reward, b.reward);
    EXPECT_EQ(a.map, b.map);
    EXPECT_EQ(a.tileset, b.tileset);
    EXPECT_EQ(a.entrances, b.entrances);
    ASSERT_EQ(a.waves.size(), b.waves.size());
    for (size_t i = 0; i < a.waves.size(); ++i) {
        EXPECT_EQ(a.waves[i].unitType, b.waves[i].unitType) << "wave " << i;
        EXPECT_EQ(a.waves[i].level, b.waves[i].level) << "wave " << i;
        EXPECT_EQ(a.waves[i].count, b.waves[i].count) << "wave " << i;
        EXPECT_EQ(a.waves[i].entrances, b.waves[i].entrances) << "wave " << i;
    }
    ASSERT_EQ(a.facilities.size(), b.facilities.size());
    for (size_t i = 0; i < a.facilities.size(); ++i) {
        const Facility& f = a.facilities[i];
        const Facility& g = b.facilities[i];
        EXPECT_EQ(f.x, g.x);
        EXPECT_EQ(f.y, g.y);
        EXPECT_EQ(f.maxHp, g.maxHp);
        EXPECT_EQ(f.hp, g.hp);
        EXPECT_EQ(f.spriteX, g.spriteX);
        EXPECT_EQ(f.spriteY, g.spriteY);
        EXPECT_EQ(f.width, g.width);
        EXPECT_EQ(f.height, g.height);
        EXPECT_EQ(f.barColour, g.barColour);
    }
}

// The 37 missions and the 10 exams (an exam without its fee), as
// "mission N" / "exam N" with the stage record the game builds.
inline std::vector<std::pair<std::string, Stage>> BuiltInStages() {
    std::vector<std::pair<std::string, Stage>> stages;
    const MissionTable missions = BuildMissionTable();
    for (int i = 0; i < kMissionCount; ++i)
        stages.emplace_back("mission " + std::to_string(i), GetMission(missions, i));
    const ExamTable exams = BuildExamTable();
    for (int i = 0; i < kExamCount; ++i)
        stages.emplace_back("exam " + std::to_string(i), exams[static_cast<size_t>(i)]);
    return stages;
}

}  // namespace testsupport
