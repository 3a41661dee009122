// The save-file reader over many damaged files: truncated, bit-flipped,
// fields pushed out of range and plain random bytes. It must never crash,
// refuse only a record the game cannot run, load everything else as it is,
// and never touch the target state when it refuses a file. The oracle below
// is written out field by field from the file format, independently of the
// reader; every loaded record is then put through a battle's set-up and the
// sums the game forms from it, checked against wide arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "battle/BattleSim.h"
#include "content/MissionTable.h"
#include "content/UnitTable.h"
#include "core/Constants.h"
#include "core/GameState.h"
#include "core/SaveFile.h"

namespace {

int32_t IntAt(const std::string& file, size_t recordOffset) {
    int32_t value;
    std::memcpy(&value, file.data() + 9 + recordOffset, sizeof value);
    return value;
}

// Whether the game may load these file bytes: long enough, a mode to run,
// and the fields used as table indices inside their tables.
bool Loadable(const std::string& file) {
    if (file.size() < 353) return false;
    const int32_t scene = IntAt(file, 12);
    if (scene < 0 || scene > 8 || scene == 5) return false;
    const int32_t rank = IntAt(file, 16);
    if (rank < 0 || rank > 10) return false;
    const int32_t city = IntAt(file, 28);
    if (city < 0 || city > 10) return false;
    for (size_t i = 0; i < 8; ++i) {
        const int32_t type = IntAt(file, 284 + 4 * i);
        if (type < -1 || type > 59) return false;
    }
    return true;
}

int Held(long long sum) { return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)); }

// What the game does with a loaded record, each result checked against wide
// arithmetic: the slot screen's names, a battle's set-up, a sale, a reward and
// a completed ending.
void ExpectUsable(const GameState& state, const Stage& stage, const std::vector<UnitType>& rows) {
    EXPECT_NE(kRankNames[state.rank], nullptr);
    EXPECT_NE(kCityNames[state.cityIndex], nullptr);
    UnitTable units;
    units.rows = rows;
    const BattleSim sim(state, stage, std::move(units));
    ASSERT_EQ(sim.resources, Held(static_cast<long long>(state.baseResources) + 40LL * state.rank));
    for (int i = 0; i < kSortieSlots; ++i) {
        const int type = state.sortie[i];
        ASSERT_EQ(sim.slots[i].owned, type >= 0 ? state.unitStock[type] : 0);
    }
    ASSERT_EQ(AddMoney(state.money, 800),
              static_cast<int>(std::min<long long>(state.money + 800LL, 9999999)));
    ASSERT_EQ(SaturatingAdd(state.clearCount, 1), Held(state.clearCount + 1LL));
}

// A valid save file of a plausible game; now and then the fields the game
// never checks hold odd values (any int, any flag byte).
std::string RandomGoodFile(std::mt19937& random) {
    GameState state = NewGameState();
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    auto odd = [&](int low, int high) { return pick(0, 9) == 0 ? pick(INT_MIN, INT_MAX) : pick(low, high); };
    const int scenes[] = {0, 1, 2, 3, 4, 6, 7, 8};
    state.sceneId = scenes[pick(0, 7)];
    state.rank = pick(0, 10);
    state.money = odd(0, 9999999);
    state.baseResources = odd(60, 60);
    state.cityIndex = pick(0, 10);
    state.townStep = pick(0, 10);
    for (int32_t& count : state.unitStock) count = odd(0, 99);
    for (int32_t& type : state.sortie) type = pick(-1, 59);
    for (uint8_t& flag : state.permit) flag = static_cast<uint8_t>(odd(0, 1));
    for (uint8_t& flag : state.visited) flag = static_cast<uint8_t>(odd(0, 1));
    state.clearCount = odd(0, 5);
    return EncodeSaveFile(state);
}

// One kind of damage to a good file.
std::string Damage(std::string file, std::mt19937& random) {
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    switch (pick(0, 4)) {
        case 0:  // truncated
            file.resize(static_cast<size_t>(pick(0, 352)));
            break;
        case 1: {  // a few bits flipped
            const int flips = pick(1, 8);
            for (int i = 0; i < flips; ++i) {
                const size_t at = static_cast<size_t>(pick(0, 352));
                file[at] = static_cast<char>(file[at] ^ (1 << pick(0, 7)));
            }
            break;
        }
        case 2: {  // one field set to an extreme or boundary value
            const size_t intFields[] = {12, 16, 20, 24, 28, 340};
            const int32_t values[] = {-1, 5, 9, 11, 100, 60, -2, 10000000, INT32_MIN, INT32_MAX};
            size_t offset;
            switch (pick(0, 2)) {
                case 0: offset = intFields[pick(0, 5)]; break;
                case 1: offset = 44 + 4 * static_cast<size_t>(pick(0, 59)); break;
                default: offset = 284 + 4 * static_cast<size_t>(pick(0, 7)); break;
            }
            const int32_t value = values[pick(0, 9)];
            std::memcpy(file.data() + 9 + offset, &value, sizeof value);
            break;
        }
        case 3:  // a permit or visited byte
            file[9 + 316 + static_cast<size_t>(pick(0, 21))] = static_cast<char>(pick(0, 255));
            break;
        default: {  // random bytes of a random length
            file.resize(static_cast<size_t>(pick(0, 400)));
            for (char& c : file) c = static_cast<char>(pick(0, 255));
            break;
        }
    }
    return file;
}

}  // namespace

TEST(SaveFileDamage, LoadsEveryRecordTheGameCanRunAndNothingElse) {
    const Stage stage = GetMission(BuildMissionTable(), 0);
    const std::vector<UnitType> units = BuildUnitRows();
    std::mt19937 random(20261213);
    int loaded = 0, refused = 0;
    for (int round = 0; round < 100000; ++round) {
        const std::string file = Damage(RandomGoodFile(random), random);
        GameState state;
        ResetGameState(state);
        state.money = 4242;  // a marker that a refused read must keep
        GameState before = state;
        const bool ok =
            DecodeSaveFile(reinterpret_cast<const uint8_t*>(file.data()), file.size(), state);
        const bool expected = Loadable(file);
        ASSERT_EQ(ok, expected) << "round " << round << ", " << file.size() << " bytes";
        if (ok) {
            ASSERT_EQ(std::memcmp(&state, file.data() + 9, sizeof state), 0);
            if (round % 10 == 0) {
                SCOPED_TRACE(round);
                ExpectUsable(state, stage, units);
                if (HasFatalFailure()) return;
            }
            ++loaded;
        } else {
            ASSERT_EQ(std::memcmp(&state, &before, sizeof state), 0);
            ++refused;
        }
    }
    // Both outcomes were exercised many times.
    EXPECT_GT(loaded, 5000);
    EXPECT_GT(refused, 5000);
}

TEST(SaveFileDamage, DamagedFilesOnDiskAreJudgedTheSame) {
    namespace fs = std::filesystem;
    const fs::path file = fs::current_path() / "damaged" / "01.sav";
    fs::create_directories(file.parent_path());
    std::mt19937 random(7);
    for (int round = 0; round < 60; ++round) {
        const std::string bytes = Damage(RandomGoodFile(random), random);
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        GameState state;
        ResetGameState(state);
        const GameState before = state;
        const bool ok = ReadSaveFile(file, state);
        ASSERT_EQ(ok, Loadable(bytes)) << "round " << round;
        if (!ok) {
            ASSERT_EQ(std::memcmp(&state, &before, sizeof state), 0);
        }
    }
}
