// The player's settings file, karsolde.ini: plain key=value lines remembering
// the window's place and size, fullscreen, the volumes and the Guide between
// runs.
//
//   window_x=120          window_y=80          (absent: the window opens centred)
//   window_width=1280     window_height=960
//   fullscreen=0          maximized=0
//   scale=fill            how the frame is scaled: fill (the largest 4:3 size
//                         the screen, or in a window the screen's room, has;
//                         whole factors where they lose little) or whole
//                         (whole factors, black bars round them); absent:
//                         whole, but a fullscreen that whole factors leave
//                         more than a third unused fills
//   music_volume=100      sound_volume=100
//   language=en           (ja or en; absent: the system's language)
//   pad_pause=Start       a pad button for an action of the pad's table
//                         (ui/Shortcuts.h: pad_pause, pad_next_wave,
//                         pad_slower, pad_faster, pad_cancel,
//                         pad_previous_type, pad_next_type, pad_help,
//                         pad_settings), by its name (platform/PadNames.h)
//   pad_mapping=GUID,name,a:b0,...   one more line for SDL's controller
//                         database, for a pad it does not know
//   guide=1               (the Guide, core/Guide.h: 1 on, 0 off)
//
// The place is the window frame's top-left corner and the size the window's
// outside fullscreen and unmaximised; sizes above 8 x 640 by 8 x 480 are out
// of range, and the window never opens larger than its screen allows.
//
// The file is UTF-8, with or without the byte order mark Notepad writes.
// Blank lines and lines starting with '#' are skipped. A damaged line, an
// unknown key or a value out of range is ignored with a warning; it never
// stops the game.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// window_x and window_y hold this when the window has no remembered place.
constexpr int kUnplaced = -1000000;

struct Settings {
    int windowX = kUnplaced, windowY = kUnplaced;
    int windowWidth = 640, windowHeight = 480;
    int fullscreen = 0;
    int maximized = 0;
    std::string scale;  // "fill", "whole" or "" (not chosen)
    int musicVolume = 100;
    int soundVolume = 100;
    int guide = 1;  // the game starts with the Guide on
    std::string language;  // "ja", "en" or "" (not chosen)
    // The pad's bindings the file gives, by setting name and button name,
    // in the file's order (the last of one name wins).
    std::vector<std::pair<std::string, std::string>> padButtons;
    std::string padMapping;  // "" for none
};

// Reads settings text over `settings`; each ignored line adds a warning
// "NAME:LINE: ..." to `warnings`.
void ParseSettings(const std::string& text, const std::string& name, Settings& settings,
                   std::vector<std::string>& warnings);

std::string FormatSettings(const Settings& settings);

// Reads the file over `settings`; warnings go to standard error and the log
// (platform/system/ProgramLog.h), at most ten lines and then one line counting the
// rest. A missing file changes nothing.
// Only a regular file is read (a pipe or device in its place never blocks),
// and a file larger than 64 KiB changes nothing either: it is ignored with
// one warning.
void ReadSettingsFile(const std::filesystem::path& file, Settings& settings);

// Writes the file through a temporary file and creates its folder; false when
// it could not (the old file then stays as it was).
bool WriteSettingsFile(const std::filesystem::path& file, const Settings& settings);
