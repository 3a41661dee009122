// Save files: eight slots in the folder "sav" of the current directory, each
// 353 bytes: the version mark (the double 1.02), one blank byte, the 344-byte
// GameState record.
//
// Reading refuses only a record the game cannot run: one that would index
// past a table or name no mode. Every other value loads as it is (the game
// copes with any money, unit count or flag byte), so a player's progress is
// never turned away for a harmless oddity. Only a regular file is read.
//
// Writing goes through a temporary file of its own that is renamed over the
// slot only once it is complete (ReplaceFile), so a failed save keeps the old
// file and two instances saving one slot never leave it empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/GameState.h"

constexpr int kSaveSlotCount = 8;
constexpr size_t kSaveHeaderSize = 9;  // the version mark and a blank
constexpr size_t kSaveFileSize = kSaveHeaderSize + sizeof(GameState);  // 353

// "01.sav" .. "08.sav" for slots 1..8.
std::string SaveFileName(int slot);
// The autosave beside the slots (the Guide's, written as the player enters a
// town): a save file like theirs, named "auto.sav".
std::string AutoSaveFileName();


// True when the game can run the record: sceneId one of the mode numbers,
// rank and cityIndex 0..10, every sortie entry -1..59. Nothing else is looked at.
bool IsLoadableGameState(const GameState& state);

// Decodes the bytes of a save file. At least 353 bytes are needed (anything
// after them is ignored); the header is not checked. On success the record is
// copied into `state`; otherwise `state` is left untouched and false returned.
bool DecodeSaveFile(const uint8_t* bytes, size_t size, GameState& state);

// The 353 bytes of a save file holding `state`.
std::string EncodeSaveFile(const GameState& state);

// Reads and decodes a save file; false (state untouched) when the file cannot
// be read or holds a record the game cannot run.
bool ReadSaveFile(const std::filesystem::path& file, GameState& state);

// Writes a save file: creates its folder if needed, clears the temporary
// files that saves of any slot killed half way left there
// (RemoveStaleTemporaries) and replaces `file` whole (ReplaceFile). Returns
// false and leaves any existing `file` as it was when any step fails.
bool WriteSaveFile(const std::filesystem::path& file, const GameState& state);
