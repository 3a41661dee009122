// What karsolde-replay adds to the headless backend, shared with the tests
// that run the whole game as it does: the script's button names checked
// against the table (screens/ButtonNames.h) as it is read, the buttons found in
// the running game as they are pressed, and the tool's exit code.
#pragma once

#include <string>

#include "core/Watch.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/ReplayScript.h"
#include "screens/ButtonNames.h"

// ParseReplayScript, and a press of a name the table lacks is a malformed line.
inline bool ParseReplayScriptAndNames(const std::string& text, ReplayScript& script, int& errorLine,
                                      std::string& errorMessage) {
    if (!ParseReplayScript(text, script, errorLine, errorMessage)) return false;
    for (const ReplayStep& step : script.steps) {
        if (step.kind == ReplayStep::MoveToButton && !IsButtonName(step.button)) {
            errorLine = step.line;
            errorMessage = "press: no button is named " + step.button;
            script = ReplayScript{};
            return false;
        }
    }
    return true;
}

// The backend asks the game's watch where a named button stands.
inline void FindButtonsInTheGame(HeadlessBackend& backend) {
    backend.SetButtonFinder([](const std::string& name, int& x, int& y, std::string& why) {
        const ButtonSpot spot = FindButton(name, gameWatch);
        x = spot.at.x;
        y = spot.at.y;
        why = spot.absence;
        return spot.shown;
    });
}

// 0 the script ran and the game shut down; 1 the game failed; 4 a shot could
// not be written or a pressed button was not on screen.
inline int ReplayExitCode(int gameResult, const HeadlessBackend& played) {
    if (gameResult != 0) return 1;
    return played.FailedShots() == 0 && played.FailedPresses() == 0 ? 0 : 4;
}
