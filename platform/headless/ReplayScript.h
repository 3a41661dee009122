// Replay scripts: the input the headless backend plays, one command per line
// ('#' starts a comment, blank lines are ignored):
//   seed N        the current time in seconds the game reads; default 0;
//                 only before any other command
//   lang ja|en    the game's language (karsolde-replay); default ja; only
//                 before any other command
//   guide on|off  the Guide (core/Guide.h); default off; only before any
//                 other command
//   move X Y      the mouse moves to window pixel (X, Y)
//   press | release      left button down | up
//   rpress | rrelease    right button down | up
//                 a press released again before the game reads the buttons
//                 (no frame between them) is a quick click: the next pass
//                 that reads the buttons sees it down
//   frames N      N more frames are presented with the input as it stands
//   key NAME      a press of the key NAME (platform/KeyNames.h: A, 7, Space,
//                 Esc, Return, Backspace, F1 .. F12), taken by the game after
//                 the next pump
//   text TEXT     TEXT (the rest of the line, UTF-8, no '#') typed, taken after the
//                 next pump while text input is on (Platform.h), else dropped
//   pad NAME      a press of the pad's button NAME (platform/PadNames.h: A,
//                 B, X, Y, LB, RB, LT, RT, Up, Down, Left, Right, Start,
//                 Back), down and up again, taken by the game after the next
//                 pump
//   pad-down NAME | pad-up NAME   the pad's button goes down | up
//   pad-axis leftx|lefty V   the left stick stands at V (-32768 .. 32767) on
//                 that axis
//   pad-plug | pad-unplug    a pad is connected | the pad is removed
//   click X Y     move X Y, frames 1, press, frames 1, release, frames 1
//   rclick X Y    the same with the right button
//   press SCREEN.BUTTON   a click on a button by its name (title.new_game,
//                 town.store, file.slot3, sortie.start: screens/ButtonNames.h),
//                 at the middle of the button as it stands when the script
//                 comes to it; a button that is not on screen then ends the
//                 replay (the program that runs the script finds the names)
//   shot FILE     the most recently presented frame is written to FILE (PNG)
//   quit          the window is closed
// The end of the script is a quit.
#pragma once

#include <string>
#include <vector>

#include "platform/PadNames.h"

struct ReplayStep {
    enum Kind {
        Move, MoveToButton, Press, Release, RightPress, RightRelease, Key, Text, Pad, Frames,
        Shot, Quit
    };
    Kind kind = Quit;
    int x = 0;
    int y = 0;       // Move
    int count = 0;   // Frames; the key's code for Key
    std::string file;  // Shot; the text typed for Text
    std::string button;  // MoveToButton: the mouse moves to this button (SCREEN.BUTTON)
    PadEvent pad;        // Pad
    int line = 0;      // script line it came from
};

struct ReplayScript {
    long long seed = 0;
    std::string language;  // "ja", "en" or "" (Japanese)
    bool guide = false;
    std::vector<ReplayStep> steps;
};

// Parses a script. On a malformed line returns false and sets errorLine (1-based)
// and errorMessage.
bool ParseReplayScript(const std::string& text, ReplayScript& script, int& errorLine,
                       std::string& errorMessage);
