// The page's check of a save file brought from disk: the game's own reader
// decides, so a file the game would refuse never replaces a slot.
#include <emscripten.h>

#include <cstddef>
#include <cstdint>

#include "core/GameState.h"
#include "core/SaveFile.h"

namespace {

// Only the first bytes of a file make a save; the page copies them here.
uint8_t saveBytes[kSaveFileSize];

}  // namespace

extern "C" {

// Where the page puts the first kSaveFileSize bytes of the file.
EMSCRIPTEN_KEEPALIVE uint8_t* karsolde_save_bytes() { return saveBytes; }

// 1 when a file of `size` bytes starting with those bytes is a save the game
// loads, else 0.
EMSCRIPTEN_KEEPALIVE int karsolde_save_is_loadable(int size) {
    if (size < 0) return 0;
    GameState state;
    return DecodeSaveFile(saveBytes, static_cast<size_t>(size) < kSaveFileSize ? size_t(size) : kSaveFileSize,
                          state)
               ? 1
               : 0;
}

}  // extern "C"
