/*
 * Maps each scene id to a function that builds and runs that scene's mode. RunRegisteredMode looks
 * the id up in kModes and replaces the caller's state with the one the mode returns, while a
 * compile-time check keeps the table in step with kScenes.
 */
#include "shell/ModeRegistry.h"

#include <iterator>

#include "core/SceneId.h"

#include "screens/TitleMode.h"
#include "screens/CustomsMode.h"
#include "screens/EndingMode.h"
#include "screens/GuildMode.h"
#include "screens/RequestOfficeMode.h"
#include "screens/StoreMode.h"
#include "screens/TownMode.h"
#include "screens/WorldMapMode.h"

namespace {

struct RegisteredMode {
    int sceneId;
    GameState (*run)(const GameState&);
};

// One line per scene of kScenes (core/SceneId.h), in its order.
constexpr RegisteredMode kModes[] = {
    {SCENE_TITLE, RunMode<TitleMode>},
    {SCENE_WORLD_MAP, RunMode<WorldMapMode>},
    {SCENE_TOWN, RunMode<TownMode>},
    {SCENE_STORE, RunMode<StoreMode>},
    {SCENE_REQUEST_OFFICE, RunMode<RequestOfficeMode>},
    {SCENE_GUILD, RunMode<GuildMode>},
    {SCENE_CUSTOMS, RunMode<CustomsMode>},
    {SCENE_ENDING, RunMode<EndingMode>},
};

// The sizes are compared first, so the loop cannot index past the end of kModes.
constexpr bool EverySceneHasItsMode() {
    if (std::size(kModes) != kScenes.size()) return false;
    for (size_t i = 0; i < kScenes.size(); ++i)
        if (kModes[i].sceneId != kScenes[i]) return false;
    return true;
}
static_assert(EverySceneHasItsMode(), "kModes lists the scenes of kScenes in their order");

}  // namespace

bool HasRegisteredMode(int sceneId) {
    for (const RegisteredMode& mode : kModes)
        if (mode.sceneId == sceneId) return true;
    return false;
}

bool RunRegisteredMode(GameState& state) {
    for (const RegisteredMode& mode : kModes) {
        if (mode.sceneId == state.sceneId) {
            // The returned state may name another scene, so the function returns at once; going on
            // with the loop could match that new id and run a second mode in the same call.
            state = mode.run(state);
            return true;
        }
    }
    return false;
}
