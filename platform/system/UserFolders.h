// The system's places for the game's own files: where the running program is
// and where the player's saves and settings go when the game is not played
// in place. Linux follows the XDG base folders; Windows has its own forms
// (platform/windows/UserFolders.cpp).
#pragma once

#include <filesystem>
#include <string>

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

// The player's pictures folder: $XDG_PICTURES_DIR when absolute, else the
// one named in user-dirs.dirs of the config base folder, else ~/Pictures;
// on Windows its known Pictures folder, wherever it was moved. Empty without
// a home folder.
std::filesystem::path PlayerPicturesFolder();
// The pictures folder an XDG user-dirs.dirs text names (XDG_PICTURES_DIR=
// "$HOME/Pictures" or an absolute path); empty when it names none.
std::filesystem::path PicturesFromUserDirs(const std::string& text,
                                           const std::filesystem::path& home);

// Whether a game played in place (its data/ in `folder`) keeps its saves in
// `folder` too. Always on Linux: a read-only copy says its saves failed. On
// Windows while the folder can be written and the installer did not install
// the game there.
bool KeepsSavesInPlace(const std::filesystem::path& folder);
