/*
 * Reads the missions folder in two passes: the first gathers matching file names, the second
 * parses the files left after sorting and capping. OfferedCustomMissions then narrows that list by
 * rank, and CustomMissionTitle picks the text to show for one entry. Nothing is kept between
 * calls, so each ReadCustomMissions goes back to the disk.
 */
#include "content/CustomMissions.h"

#include <algorithm>
#include <system_error>

#include "core/Language.h"
#include "core/Translate.h"
#include "platform/system/PathText.h"
#include "platform/system/ProgramLog.h"

namespace fs = std::filesystem;

namespace {

bool IsMissionFileName(const std::string& name) {
    // The name must be longer than the ending: a file called just ".stage" is refused, so
    // CustomMissionTitle has at least one character left after cutting.
    const std::string ending = kMissionFileEnding;
    return name.size() > ending.size() &&
           name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

std::vector<CustomMission> ReadCustomMissions(const fs::path& folder) {
    std::vector<CustomMission> missions;
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error)) return missions;

    std::vector<std::string> names;
    size_t looked = 0;
    fs::directory_iterator it(folder, error);
    // The limit counts entries of every kind, not just missions. An error ends the walk without
    // throwing, and the names found so far are still used.
    for (; !error && it != fs::directory_iterator() && looked < kMostMissionFolderEntries;
         it.increment(error), ++looked) {
        const std::string name = Utf8OfPath(it->path().filename());
        if (IsMissionFileName(name)) names.push_back(name);
    }
    if (error)
        LogWarning("the missions folder " + Utf8OfPath(folder) + " could not be read through");
    // Directory order is unspecified, so the sort must come before the cut to 50.
    std::sort(names.begin(), names.end());
    if (names.size() > kMostCustomMissions) {
        LogWarning("the missions folder holds more than " + std::to_string(kMostCustomMissions) +
                   " mission files; the first by name are read");
        names.resize(kMostCustomMissions);
    }
    for (const std::string& name : names) {
        StageFileRead read = ReadStageFileAt(Utf8OfPath(folder / PathFromUtf8(name)));
        if (!read.ok) {
            LogWarning("mission file " + name + " left out: " + read.error);
            continue;
        }
        missions.push_back({std::move(read.stage), name});
    }
    return missions;
}

std::vector<CustomMission> OfferedCustomMissions(std::vector<CustomMission> missions, int rank) {
    std::erase_if(missions,
                  [rank](const CustomMission& m) { return m.stage.stage.requiredRank > rank; });
    return missions;
}

std::string CustomMissionTitle(const CustomMission& mission) {
    const CustomStage& s = mission.stage;
    const bool english = LanguageInUse() == Language::English;
    const std::string& first = english ? s.titleEn : s.titleJa;
    const std::string& second = english ? s.titleJa : s.titleEn;
    if (!first.empty()) return first;
    if (!second.empty()) return second;
    if (!s.stage.name.empty()) return s.stage.name;
    // For "a.stage" this keeps 7 - 6 = 1 character. It relies on fileName carrying the ending, as
    // ReadCustomMissions ensures.
    return mission.fileName.substr(
        0, mission.fileName.size() - std::string(kMissionFileEnding).size());
}
