#include "shell/ModeRegistry.h"

#include "shell/SceneId.h"

// Mode headers.
#include "town/CustomsMode.h"
#include "town/EndingMode.h"
#include "town/GuildMode.h"
#include "town/RequestOfficeMode.h"
#include "shell/TitleMode.h"
#include "town/StoreMode.h"
#include "town/TownMode.h"
#include "town/WorldMapMode.h"

namespace {

struct RegisteredMode {
    int sceneId;
    GameState (*run)(const GameState&);
};

// One line per mode: {SCENE_..., RunMode<...Mode>},
const RegisteredMode kModes[] = {
    {-1, nullptr},  // placeholder so the table is never empty
    {SCENE_CUSTOMS, RunMode<CustomsMode>},
    {SCENE_ENDING, RunMode<EndingMode>},
    {SCENE_REQUEST_OFFICE, RunMode<RequestOfficeMode>},
    {SCENE_GUILD, RunMode<GuildMode>},
    {SCENE_TITLE, RunMode<TitleMode>},
    {SCENE_WORLD_MAP, RunMode<WorldMapMode>},
    {SCENE_TOWN, RunMode<TownMode>},
    {SCENE_STORE, RunMode<StoreMode>},
};

}  // namespace

bool RunRegisteredMode(GameState& state) {
    for (const RegisteredMode& mode : kModes) {
        if (mode.run != nullptr && mode.sceneId == state.sceneId) {
            state = mode.run(state);
            return true;
        }
    }
    return false;
}
