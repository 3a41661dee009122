// The number of the next mode, kept in GameState.sceneId.
#pragma once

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
