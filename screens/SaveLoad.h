// The save/load file screen: eight slot buttons, an info panel for the slot
// under the mouse and a back button. A base class for the modes that offer
// it (the title and the town), which supply the state to save or overwrite
// and react through three virtual operations.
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

    // A slot file in the save folder, read into `state` only when it holds a
    // usable record.
    bool ReadSaveFile(const std::string& fileName, GameState& state) const;
    // Writes a slot file; false (old file kept) when it could not be written.
    bool WriteSaveFile(const std::string& fileName, const GameState& state) const;

    // One frame of the file screen, drawn after the host's background: the
    // slots with the info panel of the one under the mouse, at most one slot
    // action, and the back button. True when the screen is done for now (a
    // slot was acted on or back was clicked). A save that could not be
    // written is not done: the screen stays, saying so, until another slot
    // is saved or back is clicked.
    bool FileScreenStep(int mode);

    std::filesystem::path saveFolderPath;
    Button slotButtons[kSaveSlotCount];
    Button backButton;
    FontHandle buttonFont;
    FontHandle infoFont;
    GameState* targetState = nullptr;  // set by the host before the screen is used
    int failedSlot = 0;  // the slot (1..8) whose save just failed; 0 when none

private:
    void DrawInfoPanel(int slot) const;
    void DrawSaveFailure() const;
};
