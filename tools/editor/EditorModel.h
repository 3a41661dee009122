// The mission editor's document and every edit made to it, apart from the
// window: painting the map, placing entries and facilities, the wave list,
// the texts and numbers, undo and redo, opening and saving. Each edit that
// changes the stage is one step of undo; a stroke of the brush, however many
// cells it paints, is one step.
#pragma once

#include <string>
#include <vector>

#include "content/StageFile.h"

// What a left click on the map does.
enum class MapTool { Road, Ground, Entry, Facility, Erase };

// The wave a new one copies when the list is empty.
constexpr int kNewWaveCount = 10;
constexpr int kNewFacilityHp = 20;
constexpr int kMostUndoSteps = 200;

// A fresh stage: all ground, tile set 1, no entries, facilities or waves.
CustomStage NewCustomStage();

class EditorModel {
public:
    explicit EditorModel(CustomStage stage = NewCustomStage());

    const CustomStage& Document() const { return doc_; }
    const Stage& Map() const { return doc_.stage; }

    // --- the map ---
    // A stroke: every cell the tool touches until EndStroke is one undo step.
    void BeginStroke();
    void EndStroke();
    // The tool on cell (col, row). Entry and Facility put one there, or take
    // the one there away; Erase takes either away. False when nothing changed.
    bool ApplyTool(MapTool tool, int col, int row);
    void SetTileset(int tileset);          // 1..kStageTilesets
    void SetFacilityLook(int look) { look_ = look; }  // of the next one placed
    int FacilityLook() const { return look_; }
    void SetFacilityHp(int hp);            // of the next one placed, 1..kMostFacilityHp
    int FacilityHp() const { return hp_; }

    // --- the waves ---
    // A new wave after `at` (or at the end with -1), copying the one before.
    int AddWave(int at);
    void RemoveWave(int index);
    void MoveWave(int index, int by);  // -1 up, +1 down
    void SetWaveType(int index, int type);
    void SetWaveLevel(int index, int level);
    void SetWaveCount(int index, int count);
    // The wave's own entry on (col, row), put or taken away.
    void ToggleWaveEntry(int index, int col, int row);

    // --- texts and numbers ---
    void SetTitle(const std::string& ja, const std::string& en);
    void SetName(const std::string& name);
    void SetReward(int reward);      // 0..kMostStageReward
    void SetRank(int rank);          // 0..kMostStageRank
    void SetMusic(int index);        // into kBattleMusic
    int MusicIndex() const;

    // --- undo ---
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    bool Undo();
    bool Redo();

    // --- files ---
    // Whether the stage differs from the one last opened or saved.
    bool Modified() const;
    // The file written whole through a safe replace (never truncated on a
    // failure). False, with why in `error`, when it cannot be written.
    bool Save(const std::string& path, std::string& error);
    // The file read; the document, undo and redo stay as they were on a
    // failure, with the reader's reason in `error`.
    bool Open(const std::string& path, std::string& error);

    std::vector<std::string> Warnings() const { return StageWarnings(doc_.stage); }

private:
    // Runs `edit` on a copy and keeps it as one undo step when it changed
    // the stage.
    template <class Edit>
    bool Change(Edit edit);
    void Remember(const CustomStage& before);

    CustomStage doc_;
    std::vector<CustomStage> undo_, redo_;
    bool inStroke_ = false;
    CustomStage strokeStart_;
    std::string savedText_;
    int look_ = 0;
    int hp_ = kNewFacilityHp;
};
