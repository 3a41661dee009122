#include "shell/ModeRegistry.h"

#include "core/SceneId.h"

#include "town/TitleMode.h"
#include "town/CustomsMode.h"
#include "town/EndingMode.h"
#include "town/GuildMode.h"
#include "town/RequestOfficeMode.h"
#include "town/StoreMode.h"
#include "town/TownMode.h"
#include "town/WorldMapMode.h"

namespace {

struct RegisteredMode {
    int sceneId;
    GameState (*run)(const GameState&);
};

// One line per mode. No mode uses the scene number 5.
const RegisteredMode kModes[] = {
    {SCENE_TITLE, RunMode<TitleMode>},
    {SCENE_WORLD_MAP, RunMode<WorldMapMode>},
    {SCENE_TOWN, RunMode<TownMode>},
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
