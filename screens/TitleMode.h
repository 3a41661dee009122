// The title screen (scene 0): the title picture and the game title with
// "はじめから" (new game, to the world map) and "つづきから" (continue: the
// file screen in load mode).
#pragma once

#include "platform/Handles.h"
#include "core/GameState.h"
#include "screens/SaveLoad.h"

class TitleMode : public SaveLoad {
public:
    explicit TitleMode(GameState state);

    GameState run();
    // The mode's copy of the game state, as it stands.
    const GameState& State() const { return state_; }

    void onBeforeSave() override {}
    void onLoaded() override {}
    void onBack() override { titleStep = kMainMenu; }
    // After the ending the title holds the finished game: a load over it
    // loses it unless a slot keeps it. A new game's state loses nothing.
    bool ProgressWouldBeLost() const override {
        return !SameProgress(state_, NewGameState()) && !SlotHoldsProgress(state_);
    }

    static constexpr int kMainMenu = 1;
    static constexpr int kContinue = 2;

    ImageHandle titleImage;
    int entrySceneId = 0;
    int titleStep = kMainMenu;

private:
    GameState state_;
    void RunMainMenu();
    void RunContinueScreen();
};
