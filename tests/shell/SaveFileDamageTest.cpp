// The save-file reader over many damaged files: truncated, bit-flipped,
// fields pushed out of range and plain random bytes. It must never crash,
// never load a record the game cannot use, and never touch the target state
// when it refuses a file. The oracle below is written out field by field from
// the file format, independently of the reader.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "shell/GameState.h"
#include "shell/SaveFile.h"

namespace {

int32_t IntAt(const std::string& file, size_t recordOffset) {
    int32_t value;
    std::memcpy(&value, file.data() + 9 + recordOffset, sizeof value);
    return value;
}

uint8_t ByteAt(const std::string& file, size_t recordOffset) {
    return static_cast<uint8_t>(file[9 + recordOffset]);
}

// Whether the game may load these file bytes.
bool Loadable(const std::string& file) {
    if (file.size() < 353) return false;
    const int32_t scene = IntAt(file, 12);
    if (scene < 0 || scene > 8 || scene == 5) return false;
    const int32_t rank = IntAt(file, 16);
    if (rank < 0 || rank > 10) return false;
    const int32_t money = IntAt(file, 20);
    if (money < 0 || money > 9999999) return false;
    const int32_t city = IntAt(file, 28);
    if (city < 0 || city > 10) return false;
    for (size_t i = 0; i < 60; ++i) {
        const int32_t count = IntAt(file, 44 + 4 * i);
        if (count < 0 || count > 99) return false;
    }
    for (size_t i = 0; i < 8; ++i) {
        const int32_t type = IntAt(file, 284 + 4 * i);
        if (type < -1 || type > 59) return false;
    }
    for (size_t i = 0; i < 22; ++i) {  // permit[11] then visited[11]
        if (ByteAt(file, 316 + i) > 1) return false;
    }
    return true;
}

// A valid save file of a plausible game.
std::string RandomGoodFile(std::mt19937& random) {
    GameState state = NewGameState();
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const int scenes[] = {0, 1, 2, 3, 4, 6, 7, 8};
    state.sceneId = scenes[pick(0, 7)];
    state.rank = pick(0, 10);
    state.money = pick(0, 9999999);
    state.cityIndex = pick(0, 10);
    state.townStep = pick(0, 10);
    for (int32_t& count : state.unitStock) count = pick(0, 99);
    for (int32_t& type : state.sortie) type = pick(-1, 59);
    for (uint8_t& flag : state.permit) flag = static_cast<uint8_t>(pick(0, 1));
    for (uint8_t& flag : state.visited) flag = static_cast<uint8_t>(pick(0, 1));
    state.clearCount = pick(0, 5);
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
        case 2: {  // one checked field set to an extreme or boundary value
            const size_t intFields[] = {12, 16, 20, 28};
            const int32_t values[] = {-1, 5, 9, 11, 100, 60, -2, 10000000, INT32_MIN, INT32_MAX};
            size_t offset;
            switch (pick(0, 2)) {
                case 0: offset = intFields[pick(0, 3)]; break;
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

TEST(SaveFileDamage, NeverLoadsAnUnusableRecord) {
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
            ASSERT_TRUE(IsUsableGameState(state));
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

TEST(SaveFileDamage, DamagedFilesOnDiskAreRefusedToo) {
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
