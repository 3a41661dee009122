// The save/load file screen: eight slot buttons, an info panel for the slot
// under the mouse and a back button. A base class for the modes that offer
// it (the title and the town), which supply the state to save or overwrite
// and react through three virtual operations.
//
// With the Guide the screen also lists the autosave first in load mode, marks
// a slot whose file is there but cannot be read, and asks before a save
// replaces a file and before a load replaces progress kept in no file.
#pragma once

#include <filesystem>
#include <string>

#include "platform/Handles.h"
#include "core/GameState.h"
#include "core/SaveFile.h"
#include "ui/Button.h"

// FileScreenStep modes.
constexpr int kFileScreenSave = 0;
constexpr int kFileScreenLoad = 1;

// The file a slot number of the screen names: 1..8 the slots, 0 the autosave.
constexpr int kAutoSaveSlot = 0;
std::string SlotFileName(int slot);

class SaveLoad {
public:
    SaveLoad();
    virtual ~SaveLoad() = default;

    // Called just before a file is written.
    virtual void onBeforeSave() {}
    // Called after a file was read into the target state.
    virtual void onLoaded() {}
    // Called when the back button is clicked.
    virtual void onBack() {}
    // Asked (with the Guide) before a load: true when the target state holds
    // progress that no slot keeps, which the load would lose.
    virtual bool ProgressWouldBeLost() const { return false; }

    // A slot file in the save folder, read into `state` only when it holds a
    // usable record.
    bool ReadSaveFile(const std::string& fileName, GameState& state) const;
    // Writes a slot file; false (old file kept) when it could not be written.
    bool WriteSaveFile(const std::string& fileName, const GameState& state) const;
    // Whether the save folder holds something by that name, readable or not.
    bool FileIsThere(const std::string& fileName) const;
    // True when one of the eight slots holds the progress of `state`
    // (core/GameState.h: SameProgress).
    bool SlotHoldsProgress(const GameState& state) const;

    // One frame of the file screen, drawn after the host's background: the
    // slots with the info panel of the one under the mouse, at most one slot
    // action, and the back button. True when the screen is done for now (a
    // slot was acted on or back was clicked). A save that could not be
    // written is not done: the screen stays, saying so, until another slot
    // is saved or back is clicked. With the Guide, a question answered no
    // leaves the screen as it was.
    bool FileScreenStep(int mode);

    std::filesystem::path saveFolderPath;
    Button slotButtons[kSaveSlotCount];
    Button autoSaveButton;  // with the Guide, in load mode
    Button backButton;
    FontHandle buttonFont;
    FontHandle infoFont;
    GameState* targetState = nullptr;  // set by the host before the screen is used
    int failedSlot = 0;  // the slot (1..8) whose save just failed; 0 when none

private:
    // The slot's button for one frame; `handled` once a click was taken.
    bool StepSlot(Button& button, int slot, int mode, bool& handled);
    bool Load(int slot);
    bool Save(int slot);
    void DrawInfoPanel(int slot) const;
    void DrawSaveFailure() const;
};
