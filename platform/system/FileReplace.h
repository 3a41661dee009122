// Replacing a small file whole (a save slot, the settings file) so that a
// reader only ever sees the complete old or the complete new contents, even
// with several instances of the game writing the same file at once or the
// machine stopping half way.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

// Writes `bytes` to a temporary file of a name no other writer uses, beside
// `file` in its folder (which must exist), flushes it to disk, renames it over
// `file` and flushes the folder. False when any step fails; `file` is then as
// it was and no temporary file is left behind. First it clears the
// temporary files of `file` that writers killed half way left
// (RemoveStaleTemporaries).
bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

// A temporary file that has not been written to for this long, and that no
// writer holds any more, was left by a writer that was killed.
inline constexpr int kStaleSeconds = 60;

// Removes from `folder` the temporary files ReplaceFile made for the files
// named `names` (UTF-8) whose writers were killed half way: files of exactly
// the names it gives them, of this user, left for kStaleSeconds and no
// longer held by their writer. A writer holds its file from the moment it
// makes it until it is renamed or removed, and the system lets go of a
// process's hold however it ends, so another instance saving in the same
// folder, however slowly, keeps its file. Anything else is left alone.
void RemoveStaleTemporaries(const std::filesystem::path& folder,
                            std::span<const std::string> names);
