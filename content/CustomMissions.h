// The players' missions: the mission files (content/StageFile) of the
// missions folder, which the request offices list after their own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/StageFile.h"

// At most this many files are read, the first by name; and at most this many
// entries of the folder looked at, so a folder of a million files costs little.
inline constexpr size_t kMostCustomMissions = 50;  // each list row keeps a map preview
inline constexpr size_t kMostMissionFolderEntries = 2000;
// The ending of a mission file's name.
inline constexpr const char* kMissionFileEnding = ".stage";

struct CustomMission {
    CustomStage stage;
    std::string fileName;  // UTF-8, without the folder
};

// Every "*.stage" regular file of `folder`, by name. A file that cannot be
// read is left out and named in the program's log; a missing folder is no
// missions.
std::vector<CustomMission> ReadCustomMissions(const std::filesystem::path& folder);

// The missions open to a rank (their `rank` at most it), in the same order.
std::vector<CustomMission> OfferedCustomMissions(std::vector<CustomMission> missions, int rank);

// The name shown for a mission in the language in use: its title in that
// language, else in the other, else the file's `name`, else the file name
// without its ending. Never looked up in the catalogue: it is the player's.
std::string CustomMissionTitle(const CustomMission& mission);
