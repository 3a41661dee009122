// The page's check of a mission file brought from disk: the game's own
// reader decides, so the page tells at once what the request office would
// leave out of its list, and why.
#include <emscripten.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "content/CustomMissions.h"
#include "content/StageFile.h"

namespace {

// The page copies the file here: no mission file is longer.
char stageBytes[kMostStageFileBytes];
std::string refusal;

}  // namespace

extern "C" {

// Where the page puts the file's bytes (at most kMostStageFileBytes).
EMSCRIPTEN_KEEPALIVE char* karsolde_stage_bytes() { return stageBytes; }
EMSCRIPTEN_KEEPALIVE int karsolde_stage_room() { return static_cast<int>(kMostStageFileBytes); }
// The most mission files the game reads from its folder.
EMSCRIPTEN_KEEPALIVE int karsolde_most_missions() { return static_cast<int>(kMostCustomMissions); }

// Why the game would refuse a mission file of `size` bytes (those put at
// karsolde_stage_bytes), as its log says it; "" when it reads it.
EMSCRIPTEN_KEEPALIVE const char* karsolde_stage_refusal(int size) {
    if (size < 0 || static_cast<size_t>(size) > kMostStageFileBytes) {
        refusal = "longer than " + std::to_string(kMostStageFileBytes) + " bytes";
        return refusal.c_str();
    }
    const StageFileRead read = ReadStageFile(std::string_view(stageBytes, static_cast<size_t>(size)));
    refusal = read.ok ? "" : read.error;
    return refusal.c_str();
}

}  // extern "C"
