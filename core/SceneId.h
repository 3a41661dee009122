// The number of the next mode, kept in GameState.sceneId.
#pragma once

#include <algorithm>
#include <array>

enum SceneId : int {
    SCENE_TITLE = 0,
    SCENE_WORLD_MAP = 1,
    SCENE_TOWN = 2,
    SCENE_STORE = 3,
    SCENE_REQUEST_OFFICE = 4,
    // 5 is not used by any mode
    SCENE_GUILD = 6,
    SCENE_CUSTOMS = 7,
    SCENE_ENDING = 8,
};

// Every scene the game has, each with a mode in the shell's table.
constexpr std::array kScenes{SCENE_TITLE, SCENE_WORLD_MAP, SCENE_TOWN,    SCENE_STORE,
                             SCENE_REQUEST_OFFICE, SCENE_GUILD, SCENE_CUSTOMS, SCENE_ENDING};

// True for the number of a scene, the only numbers a save may hold.
constexpr bool IsSceneNumber(int number) {
    return std::find(kScenes.begin(), kScenes.end(), number) != kScenes.end();
}
