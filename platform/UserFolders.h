// The system's places for the game's own files: where the running program is
// and where the player's saves and settings go when the game is not played
// in place. Linux follows the XDG base folders; Windows has its own forms
// (platform/windows/UserFolders.cpp).
#pragma once

#include <filesystem>

// The running program's file (empty when the system does not tell).
std::filesystem::path RunningProgramFile();

// The folder for the player's saves: $XDG_DATA_HOME/karsolde, with
// ~/.local/share when XDG_DATA_HOME is unset or not absolute. The home folder
// is $HOME when absolute, else the user's passwd entry; with neither the
// result is empty.
std::filesystem::path PlayerDataFolder();

// The folder for the settings file: $XDG_CONFIG_HOME/karsolde, with
// ~/.config when XDG_CONFIG_HOME is unset or not absolute; empty without a
// home folder, as above.
std::filesystem::path PlayerConfigFolder();

// Whether a game played in place (its data/ in `folder`) keeps its saves in
// `folder` too. Always on Linux: a read-only copy says its saves failed.
bool KeepsSavesInPlace(const std::filesystem::path& folder);
