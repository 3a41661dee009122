#include "shell/ModeRegistry.h"

#include "shell/GamePaths.h"
#include "shell/SceneId.h"

#include "shell/TitleMode.h"
#include "town/CustomsMode.h"
#include "town/EndingMode.h"
#include "town/GuildMode.h"
#include "town/RequestOfficeMode.h"
#include "town/StoreMode.h"
#include "town/TownMode.h"
#include "town/WorldMapMode.h"

namespace {

// RunMode for the modes with the file screen: their saves go to the folder
// chosen at start-up, when one was chosen.
template <class Mode>
GameState RunModeWithSaves(const GameState& state) {
    Mode mode(state);
    if (ChosenSaveFolder()) mode.saveFolderPath = *ChosenSaveFolder();
    return mode.run();
}

struct RegisteredMode {
    int sceneId;
    GameState (*run)(const GameState&);
};

// One line per mode. No mode uses the scene number 5.
const RegisteredMode kModes[] = {
    {SCENE_TITLE, RunModeWithSaves<TitleMode>},
    {SCENE_WORLD_MAP, RunMode<WorldMapMode>},
    {SCENE_TOWN, RunModeWithSaves<TownMode>},
    {SCENE_STORE, RunMode<StoreMode>},
    {SCENE_REQUEST_OFFICE, RunMode<RequestOfficeMode>},
    {SCENE_GUILD, RunMode<GuildMode>},
    {SCENE_CUSTOMS, RunMode<CustomsMode>},
    {SCENE_ENDING, RunMode<EndingMode>},
};

}  // namespace

bool RunRegisteredMode(GameState& state) {
    for (const RegisteredMode& mode : kModes) {
        if (mode.sceneId == state.sceneId) {
            state = mode.run(state);
            return true;
        }
    }
    return false;
}
