// The game's command line. None of the options changes the game's rules or
// its 640 x 480 frame: they choose folders, the window, the volumes, the
// language of its texts and the Guide.
#pragma once

#include <string>

struct Options {
    bool help = false;
    bool version = false;
    std::string dataFolder;  // --data DIR
    std::string saveFolder;  // --saves DIR
    bool fullscreen = false;
    int scale = 0;         // --scale N, 1..8; 0 when not given
    bool fill = false;     // --scale fill
    int musicVolume = -1;  // --music-volume 0..100; -1 when not given
    int soundVolume = -1;  // --sound-volume 0..100; -1 when not given
    bool mute = false;
    std::string language;  // --lang ja|en; empty when not given
    std::string guide;     // --guide on|off; empty when not given
};

// Reads the arguments after the program's name; "--name VALUE" and
// "--name=VALUE" both work, "-h" is "--help" and "--" ends the options (the
// game takes no other arguments, so anything after it is refused as an
// argument, even what looks like an option). False, with `error` saying
// why, on an unknown option or an argument, a missing value or a value out
// of range.
bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error);

// The --help text (UTF-8).
std::string UsageText();
