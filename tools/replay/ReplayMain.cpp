// karsolde-replay SCRIPT: runs the whole game in the current directory on the
// headless backend, with the mouse and the window driven by the script.
// Exit codes: 0 the script ended and the game shut down, 2 the script cannot
// be read or has a malformed line (a button name among them), 3 the game
// stalled (see HeadlessBackend.h), 4 a shot could not be written (said on
// standard error; the game played on) or a pressed button was not on screen
// (said there too; the replay ended at it).
#include <memory>
#include <utility>

#include "platform/headless/HeadlessBackend.h"
#include "core/Translate.h"
#include "shell/ProgramEntry.h"
#include "tools/ScriptArgument.h"
#include "tools/replay/ReplayRun.h"

int main(int argc, char** argv) {
    ReplayScript script;
    if (!ReadScriptArgument(argc, argv, "karsolde-replay", ParseReplayScriptAndNames, script)) return 2;

    Language language = Language::Japanese;
    LanguageFromName(script.language, language);
    UseLanguage(language);
    auto backend = std::make_unique<HeadlessBackend>(std::move(script));
    FindButtonsInTheGame(*backend);
    const HeadlessBackend& played = *backend;
    UseBackend(std::move(backend));
    return ReplayExitCode(GameMain(), played);
}
