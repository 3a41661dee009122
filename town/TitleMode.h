// The title screen (scene 0): the title picture and the game title with
// "はじめから" (new game, to the world map) and "つづきから" (continue: the
// file screen in load mode).
#pragma once

#include "core/GameState.h"
#include "town/SaveLoad.h"

class TitleMode : public SaveLoad {
public:
    explicit TitleMode(GameState state);
    ~TitleMode() override;

    GameState run();

    void onBeforeSave() override {}
    void onLoaded() override {}
    void onBack() override { titleStep = kMainMenu; }

    static constexpr int kMainMenu = 1;
    static constexpr int kContinue = 2;

    GameState state;
    int titleImage = -1;
    int entrySceneId = 0;
    int titleStep = kMainMenu;

private:
    void RunMainMenu();
    void RunContinueScreen();
};
