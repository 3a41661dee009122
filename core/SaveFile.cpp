/*
 * Converts a GameState to and from the fixed file image and moves that image to and from disk.
 * Both directions copy the record's raw memory, so the layout and byte order of GameState are the
 * file format. Reading checks the record before the caller's state changes; writing stores
 * whatever it is given.
 */
#include "core/SaveFile.h"

#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/system/FileReplace.h"
#include "platform/system/PathText.h"
#include "platform/system/RegularFile.h"
#include "core/Constants.h"
#include "core/SceneId.h"

namespace {

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

}  // namespace

std::string SaveFileName(int slot) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d.%s", slot, kSaveExtension);
    return name;
}

std::string AutoSaveFileName() { return std::string("auto.") + kSaveExtension; }

bool IsLoadableGameState(const GameState& state) {
    // This is not a range test: 5 lies between valid scene numbers but names no mode, so it is
    // refused.
    if (!IsSceneNumber(state.sceneId)) return false;
    if (!InRange(state.rank, 0, kRankCount - 1)) return false;
    if (!InRange(state.cityIndex, 0, kCityCount - 1)) return false;
    for (int32_t type : state.sortie) {
        if (!InRange(type, -1, kUnitTypeCount - 1)) return false;
    }
    return true;
}

bool DecodeSaveFile(const uint8_t* bytes, size_t size, GameState& state) {
    if (bytes == nullptr || size < kSaveFileSize) return false;
    GameState decoded;
    // The record starts at the odd offset 9, so it is copied into an aligned object rather than
    // read in place.
    std::memcpy(&decoded, bytes + kSaveHeaderSize, sizeof decoded);
    if (!IsLoadableGameState(decoded)) return false;
    state = decoded;
    return true;
}

std::string EncodeSaveFile(const GameState& state) {
    std::string bytes(kSaveFileSize, '\0');
    const double mark = kVersionMark;
    std::memcpy(bytes.data(), &mark, sizeof mark);
    // The double fills bytes 0 to 7; this blank completes the 9-byte header.
    bytes[8] = ' ';
    std::memcpy(bytes.data() + kSaveHeaderSize, &state, sizeof state);
    return bytes;
}

bool ReadSaveFile(const std::filesystem::path& file, GameState& state) {
    std::FILE* in = OpenRegularFile(Utf8OfPath(file));
    if (in == nullptr) return false;
    // Only the first 353 bytes matter; never read more than that.
    uint8_t bytes[kSaveFileSize];
    // A short file gives a smaller count, which DecodeSaveFile refuses.
    const size_t got = std::fread(bytes, 1, sizeof bytes, in);
    std::fclose(in);
    return DecodeSaveFile(bytes, got, state);
}

bool WriteSaveFile(const std::filesystem::path& file, const GameState& state) {
    std::error_code error;
    const std::filesystem::path folder = file.parent_path();
    // A bare file name has no parent folder and needs none made. create_directories sets the error
    // afresh, so the check after it does not see one left by is_directory.
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error) return false;
    }
    // Saves of other slots killed half way left their files here too.
    std::vector<std::string> slots;
    for (int slot = 1; slot <= kSaveSlotCount; ++slot) slots.push_back(SaveFileName(slot));
    RemoveStaleTemporaries(folder, slots);
    return ReplaceFile(file, EncodeSaveFile(state));
}
