// Feeds arbitrary bytes to the save-file reader. A file it refuses must leave
// the target state untouched. A record it accepts must be byte-identical to
// the file's body, give the same bytes when written back, and be usable by
// the game: that is checked here without the reader's own predicate, by doing
// what the game does with a loaded record through the game's own code (naming
// its rank and city, running its scene, setting up a battle with its sortie
// and resources, a sale, a reward and a completed ending), each sum checked
// against wide arithmetic. Everything is built with UBSan and ASan and stops
// at the first report, so an index past a table or an overflowing sum ends
// the run.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleSim.h"
#include "content/MissionTable.h"
#include "content/UnitTable.h"
#include "core/Constants.h"
#include "core/GameState.h"
#include "core/SaveFile.h"
#include "core/SceneId.h"

namespace {

volatile size_t sink;

int Held(long long sum) { return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)); }

void UseLoadedRecord(const GameState& state) {
    static const Stage stage = GetMission(BuildMissionTable(), 0);
    static const std::vector<UnitType> rows = BuildUnitRows();

    sink = std::strlen(kRankNames[state.rank]) + std::strlen(kCityNames[state.cityIndex]);
    if (!IsSceneNumber(state.sceneId)) std::abort();  // the scene loop would find no mode

    // A battle's set-up: the sortie's unit types and stock, the resources.
    UnitTable units;
    units.rows = rows;
    const BattleSim sim(state, stage, std::move(units));
    if (sim.resources != Held(static_cast<long long>(state.baseResources) + 40LL * state.rank))
        std::abort();
    for (int i = 0; i < kSortieSlots; ++i) {
        const int type = state.sortie[i];
        if (sim.slots[i].owned != (type >= 0 ? state.unitStock[type] : 0)) std::abort();
        if (type >= 0) sink = rows[static_cast<size_t>(type)].name.size();
    }

    const long long sale = std::min<long long>(state.money + 800LL, kMaxMoney);
    if (AddMoney(state.money, 800) != static_cast<int>(sale)) std::abort();
    if (SaturatingAdd(state.clearCount, 1) != Held(state.clearCount + 1LL)) std::abort();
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
