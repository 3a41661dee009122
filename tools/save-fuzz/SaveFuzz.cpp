// Feeds arbitrary bytes to the save-file reader. A file it refuses must leave
// the target state untouched. A record it accepts must be byte-identical to
// the file's body, give the same bytes when written back, and be usable by
// the game: that is checked here without the reader's own predicate, by doing
// what the game does with a loaded record (naming its rank and city, running
// its scene, looking up its sortie types, forming a battle's starting
// resources, a sale, a reward and a completed ending). The target is built
// with UBSan and ASan and stops at the first report, so an index past a table
// or an overflowing sum ends the run.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/Constants.h"
#include "core/GameState.h"
#include "core/SaveFile.h"
#include "core/SceneId.h"

namespace {

volatile size_t sink;

void UseLoadedRecord(const GameState& state) {
    sink = std::strlen(kRankNames[state.rank]) + std::strlen(kCityNames[state.cityIndex]);
    if (!IsSceneNumber(state.sceneId)) std::abort();  // the scene loop would find no mode
    int unitRows[kUnitTypeCount] = {};
    for (int type : state.sortie) {
        if (type != -1) sink = static_cast<size_t>(unitRows[type] + state.unitStock[type]);
    }

    const long long resources = static_cast<long long>(state.baseResources) + 40LL * state.rank;
    const long long held = resources > INT_MAX ? INT_MAX : resources < INT_MIN ? INT_MIN : resources;
    if (StartingResources(state) != held) std::abort();
    if (AddMoney(state.money, 800) > kMaxMoney) std::abort();
    if (SaturatingAdd(state.clearCount, 1) < state.clearCount) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GameState state;
    ResetGameState(state);
    state.money = 4242;
    const GameState before = state;

    if (!DecodeSaveFile(data, size, state)) {
        if (std::memcmp(&state, &before, sizeof state) != 0) std::abort();
        return 0;
    }
    if (size < kSaveFileSize) std::abort();
    if (std::memcmp(&state, data + kSaveHeaderSize, sizeof state) != 0) std::abort();
    const std::string again = EncodeSaveFile(state);
    if (std::memcmp(again.data() + kSaveHeaderSize, data + kSaveHeaderSize, sizeof state) != 0)
        std::abort();
    UseLoadedRecord(state);
    return 0;
}
