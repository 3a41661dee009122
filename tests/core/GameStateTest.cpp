// The 344-byte game state: reset values, the byte layout a save file holds,
// and a byte-exact round trip.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/GameState.h"

namespace {

// Copies the whole object as it lies in memory, so comparing two results also compares the padding
// between fields.
std::vector<uint8_t> Bytes(const GameState& state) {
    std::vector<uint8_t> bytes(sizeof state);
    std::memcpy(bytes.data(), &state, sizeof state);
    return bytes;
}

// Puts the lowest byte first whatever the host's order, so FF FF FF FF gives -1. Each byte is
// widened to unsigned before the shift, which keeps a top byte of 0x80 or more out of signed
// overflow. The caller must leave four bytes from offset on, as nothing is checked here.
int32_t IntAt(const std::vector<uint8_t>& bytes, size_t offset) {
    return int32_t(uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 |
                   uint32_t(bytes[offset + 2]) << 16 | uint32_t(bytes[offset + 3]) << 24);
}

TEST(GameState, NewGameHasTheResetValuesAtTheirOffsets) {
    std::vector<uint8_t> bytes = Bytes(NewGameState());
    ASSERT_EQ(bytes.size(), 344u);

    const uint8_t version[8] = {0x52, 0xB8, 0x1E, 0x85, 0xEB, 0x51, 0xF0, 0x3F};  // 1.02
    EXPECT_EQ(std::memcmp(bytes.data(), version, 8), 0);
    EXPECT_EQ(bytes[8], 0x20);                     // marker
    EXPECT_EQ(IntAt(bytes, 12), 0);                // sceneId: title
    EXPECT_EQ(IntAt(bytes, 16), 0);                // rank
    EXPECT_EQ(IntAt(bytes, 20), 500);              // money
    EXPECT_EQ(IntAt(bytes, 24), 60);               // baseResources
    EXPECT_EQ(IntAt(bytes, 28), 0);                // cityIndex
    EXPECT_EQ(IntAt(bytes, 36), 0);                // officeStep
    // Sixty ints fill offsets 44 to 283, and the eight sortie ints follow from 284 to 315. Only
    // the first two unit types start with stock.
    for (int i = 0; i < 60; ++i) EXPECT_EQ(IntAt(bytes, 44 + 4 * i), i < 2 ? 5 : 0) << i;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(IntAt(bytes, 284 + 4 * i), -1) << i;
    // Two runs of eleven single bytes: 316 to 326, then 327 to 337. The next int needs an offset
    // divisible by four, hence 340 and a record of 344 bytes.
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(bytes[316 + i], i == 0 ? 1 : 0) << i;  // permit
        EXPECT_EQ(bytes[327 + i], 0) << i;               // visited
    }
    EXPECT_EQ(IntAt(bytes, 340), 0);               // clearCount
}

TEST(GameState, ResetRestoresOnlyTheResetFieldsOfAUsedRecord) {
    GameState state;
    // Fills the record with a value no reset field may end with: an int left alone would read
    // 0x5A5A5A5A and a flag 0x5A.
    std::memset(&state, 0x5A, sizeof state);
    ResetGameState(state);
    EXPECT_EQ(state.rank, 0);
    EXPECT_EQ(state.money, 500);
    EXPECT_EQ(state.baseResources, 60);
    EXPECT_EQ(state.cityIndex, 0);
    EXPECT_EQ(state.officeStep, 0);
    EXPECT_EQ(state.unitStock[0], 5);
    EXPECT_EQ(state.unitStock[1], 5);
    EXPECT_EQ(state.unitStock[59], 0);
    EXPECT_EQ(state.sortie[7], -1);
    EXPECT_EQ(state.permit[0], 1);
    EXPECT_EQ(state.permit[10], 0);
    EXPECT_EQ(state.visited[0], 0);
    EXPECT_EQ(state.clearCount, 0);
}

TEST(GameState, RawBytesSurviveCopyAndFileRoundTrip) {
    // Every byte distinct from its neighbours, padding included.
    GameState state;
    auto* raw = reinterpret_cast<uint8_t*>(&state);
    // Neighbours differ by 7, and as 7 is odd the pattern repeats only after 256 bytes, so shifted
    // or swapped bytes show up.
    for (size_t i = 0; i < sizeof state; ++i) raw[i] = uint8_t(i * 7 + 3);
    std::vector<uint8_t> before = Bytes(state);

    GameState copy = state;
    EXPECT_EQ(Bytes(copy), before);

    // Binary mode matters: byte 1 is 1 * 7 + 3 = 10, a line feed, which text mode may expand on
    // some platforms.
    FILE* out = std::fopen("state.bin", "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(std::fwrite(&state, 1, sizeof state, out), sizeof state);
    std::fclose(out);
    GameState read;
    std::memset(&read, 0, sizeof read);
    FILE* in = std::fopen("state.bin", "rb");
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(std::fread(&read, 1, sizeof read, in), sizeof read);
    std::fclose(in);
    std::remove("state.bin");
    EXPECT_EQ(Bytes(read), before);

    // Fields read back little-endian from their offsets.
    EXPECT_EQ(read.money, IntAt(before, 20));
    EXPECT_EQ(read.sortie[3], IntAt(before, 284 + 12));
    EXPECT_EQ(read.clearCount, IntAt(before, 340));
    // The last visited flag is at 327 + 10 = 337. The fill there is 337 * 7 + 3 = 2362, which is
    // 58 in one byte.
    EXPECT_EQ(read.visited[10], before[337]);
}

}  // namespace

TEST(GameState, SumsFromLoadedValuesNeverOverflowAndAreExactInRange) {
    struct Case {
        int value, amount, saturated, money;
    };
    // SaturatingAdd stops only at the limits of int, while AddMoney also stops at 9999999. So
    // 9999900 + 100 is 10000000 for the first and 9999999 for the second. Money has no floor at
    // zero: -5 + 3 stays -2 in both.
    for (const Case& c : std::vector<Case>{
             {500, 100, 600, 600},
             {9999899, 100, 9999999, 9999999},
             {9999900, 100, 10000000, 9999999},
             {0, 0, 0, 0},
             {-5, 3, -2, -2},
             {INT32_MAX, 1, INT32_MAX, 9999999},
             {INT32_MAX - 10, 800, INT32_MAX, 9999999},
             {20000000, 30, 20000030, 9999999},
             {INT32_MIN, -1, INT32_MIN, INT32_MIN},
             {INT32_MIN, 400, INT32_MIN + 400, INT32_MIN + 400},
         }) {
        EXPECT_EQ(SaturatingAdd(c.value, c.amount), c.saturated) << c.value << " + " << c.amount;
        EXPECT_EQ(AddMoney(c.value, c.amount), c.money) << c.value << " + " << c.amount;
    }
}

TEST(GameState, StartingResourcesAreBasePlusFortyPerRankHeldInInt) {
    struct Case {
        int base, rank, expected;
    };
    // Rank 2 gives 60 + 2 * 40 = 140. INT32_MAX - 400 at rank 10 lands exactly on the limit, one
    // step before clamping starts. With a rank of INT32_MAX the product alone leaves the range of
    // int, so clamping just the final addition would come too late.
    for (const Case& c : std::vector<Case>{{60, 0, 60},
                                           {60, 2, 140},
                                           {60, 10, 460},
                                           {INT32_MAX, 10, INT32_MAX},
                                           {INT32_MAX - 400, 10, INT32_MAX},
                                           {INT32_MIN, 0, INT32_MIN},
                                           {INT32_MIN, 10, INT32_MIN + 400},
                                           {0, INT32_MAX, INT32_MAX},
                                           {0, INT32_MIN, INT32_MIN}}) {
        GameState state = NewGameState();
        state.baseResources = c.base;
        state.rank = c.rank;
        EXPECT_EQ(StartingResources(state), c.expected) << c.base << ", rank " << c.rank;
    }
}
