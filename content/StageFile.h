// Players' mission files: one stage as a small line-by-line text, its
// printer and its reader. The format is described in the README ("Mission
// files"). Reading never trusts the file: every number is range-checked,
// every size capped, and a refusal names the line and the field.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "content/Stage.h"

// The first line of every mission file; the number is the format's version.
inline constexpr const char* kStageFileMagic = "karsolde-stage";
inline constexpr int kStageFileVersion = 1;
// A mission file is refused when longer than this (a full stage is ~2 KiB).
inline constexpr size_t kMostStageFileBytes = 64 * 1024;

// The limits a file is held to (the built-in stages are well inside them).
inline constexpr size_t kMostStageLineBytes = 1024;
inline constexpr size_t kMostStageNameBytes = 200;         // name, title.ja, title.en
inline constexpr size_t kMostStageDescriptionBytes = 600;  // description.ja, description.en
inline constexpr int kMostStageEntries = 8;                // the stage's, and each wave's own
inline constexpr int kMostStageWaves = 40;
inline constexpr int kMostWaveCount = 100;
inline constexpr int kMostFacilityHp = 9999;
inline constexpr int kMostStageReward = 99999;
inline constexpr int kMostStageRank = 10;
inline constexpr int kStageTilesets = 15;  // tile sets 1..15
inline constexpr int kFacilityLooks = 6;   // looks 0..5
inline constexpr char kStageRoadMark = '=';
inline constexpr char kStageGroundMark = '.';

// One stage as a player's mission file holds it.
struct CustomStage {
    Stage stage;  // map, tileset, entrances, facilities, waves, music, reward, requiredRank, name
    std::string titleJa, titleEn;              // optional (may be empty)
    std::string descriptionJa, descriptionEn;  // optional
};

// The file's text, deterministic. Facilities are written by cell and look, as
// MakeFacility builds them; control characters in the texts become spaces.
std::string StageFileText(const CustomStage& stage);

struct StageFileRead {
    bool ok = false;
    CustomStage stage;
    // On failure: names the place, e.g. "line 12: waves[3].count: 100000 is more than 100".
    std::string error;
};
StageFileRead ReadStageFile(std::string_view text);
// Regular files only (a pipe, device or folder is refused without waiting),
// at most kMostStageFileBytes read.
StageFileRead ReadStageFileAt(const std::string& path);
// The same for a stage still being made (the mission editor's drafts): every
// line is read and checked as above, but the checks of the whole stage (an
// entry, a facility and a wave there, facilities on road, a road from every
// entry) are left to StageWarnings.
StageFileRead ReadStageDraft(std::string_view text);
StageFileRead ReadStageDraftAt(const std::string& path);

// Warnings an editor shows while a stage is made (empty when none): an entry with
// no road to any facility, a wave whose count rounds to 0, ... Each a translated text.
std::vector<std::string> StageWarnings(const Stage& stage);
