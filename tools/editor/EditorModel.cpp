/*
 * Holds a stage under edit together with snapshots of it for undo and redo. The setters check or
 * clamp their arguments and hand a lambda to Change, which compares the StageFileText of before
 * and after to tell whether anything happened. Between BeginStroke and EndStroke the lambda runs
 * straight on doc_, and the snapshot is recorded once, when the stroke ends. Undo, Redo, Save and
 * a successful Open close an open stroke first. The same text comparison, made against savedText_,
 * tells whether there is something to save.
 */
#include "tools/editor/EditorModel.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "content/UnitType.h"
#include "core/Constants.h"
#include "core/Translate.h"
#include "core/GameState.h"
#include "platform/system/FileReplace.h"
#include "platform/text/Encoding.h"

CustomStage NewCustomStage() {
    CustomStage stage;
    stage.stage = NewStage();
    return stage;
}

// savedText_ is made from doc_, not from the parameter, which has been moved from by then. This
// needs doc_ to stay declared before savedText_ in the class.
EditorModel::EditorModel(CustomStage stage)
    : doc_(std::move(stage)), savedText_(StageFileText(doc_)) {}

namespace {

bool Inside(int col, int row) { return col >= 0 && col < kMapSize && row >= 0 && row < kMapSize; }

bool At(const TilePoint& p, int col, int row) { return p.col == col && p.row == row; }

// A facility is placed in pixels while the tools work in 32-pixel cells, so x = 70 falls in column
// 2.
bool FacilityOn(const Facility& f, int col, int row) { return f.x / 32 == col && f.y / 32 == row; }

// At most `bytes` bytes of text, never cutting a character in two.
std::string Cut(const std::string& text, size_t bytes) { return text.substr(0, CharacterCut(text, bytes)); }

bool ValidWave(const Stage& s, int index) {
    return index >= 0 && index < static_cast<int>(s.waves.size());
}

}  // namespace

// Past kMostUndoSteps the oldest snapshot is dropped, so the 201st step pushes out the first. Redo
// is cleared because its snapshots follow from a state the new edit has left behind.
void EditorModel::Remember(const CustomStage& before) {
    undo_.push_back(before);
    if (static_cast<int>(undo_.size()) > kMostUndoSteps) undo_.erase(undo_.begin());
    redo_.clear();
}

// Returns whether the edit changed the stage's text; an edit clamped back to the old value leaves
// undo and redo as they were.
template <class Edit>
bool EditorModel::Change(Edit edit) {
    // In a stroke no snapshot is taken here: strokeStart_ already holds the state to go back to,
    // and EndStroke records it.
    if (inStroke_) {
        const std::string before = StageFileText(doc_);
        edit(doc_);
        return StageFileText(doc_) != before;
    }
    CustomStage copy = doc_;
    edit(copy);
    if (StageFileText(copy) == StageFileText(doc_)) return false;
    // The old document must be remembered before the copy replaces it.
    Remember(doc_);
    doc_ = std::move(copy);
    return true;
}

void EditorModel::BeginStroke() {
    // A second call within a stroke keeps the first starting point.
    if (inStroke_) return;
    strokeStart_ = doc_;
    inStroke_ = true;
}

void EditorModel::EndStroke() {
    if (!inStroke_) return;
    inStroke_ = false;
    // A stroke that ends where it began adds no step and leaves redo alone.
    if (StageFileText(strokeStart_) != StageFileText(doc_)) Remember(strokeStart_);
}

bool EditorModel::ApplyTool(MapTool tool, int col, int row) {
    if (!Inside(col, row)) return false;
    const int look = look_, hp = hp_;
    return Change([&](CustomStage& c) {
        Stage& s = c.stage;
        // Cells are stored row by row: column 3 of row 2 is at 2 * kMapSize + 3.
        int& cell = s.map[static_cast<size_t>(row * kMapSize + col)];
        // Both lookups are made before the switch, and each case erases at most once from each
        // list, so the iterators are still valid when used.
        auto entry = std::find_if(s.entrances.begin(), s.entrances.end(),
                                  [&](const TilePoint& p) { return At(p, col, row); });
        auto facility = std::find_if(s.facilities.begin(), s.facilities.end(),
                                     [&](const Facility& f) { return FacilityOn(f, col, row); });
        switch (tool) {
            case MapTool::Road: cell = kRoadCell; break;
            case MapTool::Ground: cell = kGroundCell; break;
            case MapTool::Entry:
                // With kMostStageEntries already placed, a new entry is ignored and the edit
                // counts as no change.
                if (entry != s.entrances.end())
                    s.entrances.erase(entry);
                else if (static_cast<int>(s.entrances.size()) < kMostStageEntries)
                    s.entrances.push_back({col, row});
                break;
            case MapTool::Facility:
                if (facility != s.facilities.end()) {
                    s.facilities.erase(facility);
                } else if (static_cast<int>(s.facilities.size()) < kMaxFacilities) {
                    // A facility stands on the road the enemies walk to it by.
                    cell = kRoadCell;
                    s.facilities.push_back(MakeFacility(col, row, hp, look));
                }
                break;
            case MapTool::Erase:
                if (entry != s.entrances.end()) s.entrances.erase(entry);
                if (facility != s.facilities.end()) s.facilities.erase(facility);
                // Waves keep their own lists of entries, so the cell has to be cleared from each
                // of them too.
                for (Wave& w : s.waves)
                    std::erase_if(w.entrances, [&](const TilePoint& p) { return At(p, col, row); });
                break;
        }
    });
}

void EditorModel::SetTileset(int tileset) {
    Change([&](CustomStage& c) { c.stage.tileset = std::clamp(tileset, 1, kStageTilesets); });
}

// The look and HP for the next facility belong to the tool, not the document, so setting them
// makes no undo step.
void EditorModel::SetFacilityHp(int hp) { hp_ = std::clamp(hp, 1, kMostFacilityHp); }

// Returns the new wave's index, or -1 when the list is full. With four waves and at = 1 the copy
// of wave 1 goes in at 2; an invalid `at` gives place 4, after the last.
int EditorModel::AddWave(int at) {
    Stage& s = doc_.stage;
    if (static_cast<int>(s.waves.size()) >= kMostStageWaves) return -1;
    const int place = ValidWave(s, at) ? at + 1 : static_cast<int>(s.waves.size());
    Change([&](CustomStage& c) {
        Wave wave;
        if (place > 0) wave = c.stage.waves[static_cast<size_t>(place - 1)];
        else SetWave(wave, 0, 1, kNewWaveCount);
        c.stage.waves.insert(c.stage.waves.begin() + place, wave);
    });
    return place;
}

void EditorModel::RemoveWave(int index) {
    if (!ValidWave(doc_.stage, index)) return;
    Change([&](CustomStage& c) { c.stage.waves.erase(c.stage.waves.begin() + index); });
}

// Swaps two waves and does nothing when either index is off the list. A step larger than 1 would
// leave the waves between them in place.
void EditorModel::MoveWave(int index, int by) {
    const int to = index + by;
    if (!ValidWave(doc_.stage, index) || !ValidWave(doc_.stage, to)) return;
    Change([&](CustomStage& c) {
        std::swap(c.stage.waves[static_cast<size_t>(index)], c.stage.waves[static_cast<size_t>(to)]);
    });
}

void EditorModel::SetWaveType(int index, int type) {
    if (!ValidWave(doc_.stage, index)) return;
    Change([&](CustomStage& c) {
        c.stage.waves[static_cast<size_t>(index)].unitType = std::clamp(type, 0, kUnitTypeCount - 1);
    });
}

void EditorModel::SetWaveLevel(int index, int level) {
    if (!ValidWave(doc_.stage, index)) return;
    Change([&](CustomStage& c) {
        c.stage.waves[static_cast<size_t>(index)].level = std::clamp(level, 1, kMaxLevel);
    });
}

void EditorModel::SetWaveCount(int index, int count) {
    if (!ValidWave(doc_.stage, index)) return;
    Change([&](CustomStage& c) {
        c.stage.waves[static_cast<size_t>(index)].count = std::clamp(count, 1, kMostWaveCount);
    });
}

void EditorModel::ToggleWaveEntry(int index, int col, int row) {
    if (!ValidWave(doc_.stage, index) || !Inside(col, row)) return;
    Change([&](CustomStage& c) {
        std::vector<TilePoint>& own = c.stage.waves[static_cast<size_t>(index)].entrances;
        const auto found =
            std::find_if(own.begin(), own.end(), [&](const TilePoint& p) { return At(p, col, row); });
        if (found != own.end()) own.erase(found);
        else if (static_cast<int>(own.size()) < kMostStageEntries) own.push_back({col, row});
    });
}

// The arguments may refer to titles inside the document being edited. Cut builds a new string
// before the assignment, so the text is read whole first.
void EditorModel::SetTitle(const std::string& ja, const std::string& en) {
    Change([&](CustomStage& c) {
        c.titleJa = Cut(ja, kMostStageNameBytes);
        c.titleEn = Cut(en, kMostStageNameBytes);
    });
}

void EditorModel::SetName(const std::string& name) {
    Change([&](CustomStage& c) { c.stage.name = Cut(name, kMostStageNameBytes); });
}

void EditorModel::SetReward(int reward) {
    Change([&](CustomStage& c) { c.stage.reward = std::clamp(reward, 0, kMostStageReward); });
}

void EditorModel::SetRank(int rank) {
    Change([&](CustomStage& c) { c.stage.requiredRank = std::clamp(rank, 0, kMostStageRank); });
}

void EditorModel::SetMusic(int index) {
    const int count = static_cast<int>(std::size(kBattleMusic));
    // Wraps both ways, since % keeps the sign in C++: with 5 tunes, -1 gives (-1 + 5) % 5 = 4.
    const int i = ((index % count) + count) % count;
    Change([&](CustomStage& c) { c.stage.music = kBattleMusic[i]; });
}

int EditorModel::MusicIndex() const {
    for (int i = 0; i < static_cast<int>(std::size(kBattleMusic)); ++i)
        if (doc_.stage.music == kBattleMusic[i]) return i;
    // Music not in the list counts as the first tune, so stepping on from it gives the second.
    return 0;
}

bool EditorModel::Undo() {
    // An open stroke becomes a step of its own here, and is then the one undone.
    EndStroke();
    if (undo_.empty()) return false;
    redo_.push_back(std::move(doc_));
    doc_ = std::move(undo_.back());
    undo_.pop_back();
    return true;
}

bool EditorModel::Redo() {
    // If the open stroke changed something, closing it clears redo_ and there is nothing left to
    // redo.
    EndStroke();
    if (redo_.empty()) return false;
    undo_.push_back(std::move(doc_));
    doc_ = std::move(redo_.back());
    redo_.pop_back();
    return true;
}

bool EditorModel::Modified() const { return StageFileText(doc_) != savedText_; }

bool EditorModel::Save(const std::string& path, std::string& error) {
    EndStroke();
    const std::string text = StageFileText(doc_);
    if (!ReplaceFile(path, text)) {
        error = FormatText(_("%s に書き込めません"), path.c_str());
        return false;
    }
    // Set only after the write succeeded, so a failed save leaves the document modified.
    savedText_ = text;
    return true;
}

bool EditorModel::Open(const std::string& path, std::string& error) {
    StageFileRead read = ReadStageDraftAt(path);
    if (!read.ok) {
        error = read.error;
        return false;
    }
    // Any step this records is cleared just below; the call matters because it leaves stroke mode
    // before the document is replaced.
    EndStroke();
    doc_ = std::move(read.stage);
    undo_.clear();
    redo_.clear();
    // Taken from the stage as read, not from the file's bytes, so a file merely laid out
    // differently does not count as modified.
    savedText_ = StageFileText(doc_);
    return true;
}
