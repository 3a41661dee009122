// The town (scene 2): the city's picture, a welcome on the first visit, and
// the menu leading to the facilities, the save/load screen, the status screen
// and the world map.
#pragma once

#include <string>
#include <vector>

#include "platform/Handles.h"
#include "content/CityTable.h"
#include "core/GameState.h"
#include "screens/SaveLoad.h"

// townStep values.
constexpr int kTownWelcome = 0;
constexpr int kTownMenu = 1;
constexpr int kTownOffice = 2;
constexpr int kTownStore = 3;
constexpr int kTownGuild = 4;
constexpr int kTownCustoms = 5;
constexpr int kTownGameData = 7;
constexpr int kTownStatus = 8;
constexpr int kTownLeave = 9;
constexpr int kTownLoaded = 10;

// One button of the town menu.
struct TownMenuEntry {
    const char* label;
    const char* help;  // shown while the mouse is over the button
    int step;          // townStep on a click
    bool visible;      // facilities the city lacks take no place
    int y;             // top of the button; 0 for a hidden one
};

// The seven menu buttons in update order. Facility buttons the city lacks (and
// customs that open only after the ending, while clearCount is 0) are hidden
// and the buttons below them move up.
std::vector<TownMenuEntry> TownMenuEntries(const City& city, int clearCount);

class TownMode : public SaveLoad {
public:
    explicit TownMode(GameState state);

    GameState run();
    // The mode's copy of the game state, as it stands.
    const GameState& State() const { return state_; }

    // Every file written from the town holds townStep 1.
    void onBeforeSave() override { state_.townStep = kTownMenu; }
    // Leave the town with the loaded state.
    void onLoaded() override { state_.townStep = kTownLoaded; }
    void onBack() override { state_.townStep = kTownMenu; }
    // The town's game is at stake when no slot holds its progress.
    bool ProgressWouldBeLost() const override { return !SlotHoldsProgress(state_); }

    // The status screen over the town's background; returns on its back button.
    void ShowStatus();

    ImageHandle background;
    int entrySceneId = 0;
    std::string music;  // the city's town music
    // With the Guide, the autosave is written as the town is entered; false
    // when it could not be (the menu says so).
    bool autoSaved = true;

private:
    GameState state_;
    void RunWelcome();
    void RunMenu();
    void RunFileScreen();
};
