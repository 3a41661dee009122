// Feeds arbitrary bytes to the save-file reader. A record it accepts must be
// usable by the game and byte-identical to the file's body; a file it refuses
// must leave the target state untouched; and an accepted record written back
// must give the same bytes the reader was shown.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/GameState.h"
#include "shell/SaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GameState state;
    ResetGameState(state);
    state.money = 4242;
    const GameState before = state;

    if (!DecodeSaveFile(data, size, state)) {
        if (std::memcmp(&state, &before, sizeof state) != 0) std::abort();
        return 0;
    }
    if (size < kSaveFileSize || !IsUsableGameState(state)) std::abort();
    if (std::memcmp(&state, data + kSaveHeaderSize, sizeof state) != 0) std::abort();
    const std::string again = EncodeSaveFile(state);
    if (std::memcmp(again.data() + kSaveHeaderSize, data + kSaveHeaderSize, sizeof state) != 0)
        std::abort();
    return 0;
}
