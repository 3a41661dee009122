// Replacing a small file whole (a save slot, the settings file) so that a
// reader only ever sees the complete old or the complete new contents, even
// with several instances of the game writing the same file at once or the
// machine stopping half way.
#pragma once

#include <filesystem>
#include <string_view>

// Writes `bytes` to a temporary file of a name no other writer uses, beside
// `file` in its folder (which must exist), flushes it to disk, renames it over
// `file` and flushes the folder. False when any step fails; `file` is then as
// it was and no temporary file is left behind.
bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes);
