// karsolde-sim SCRIPT: plays one battle by the game's rules without a window
// and writes what happens as JSON lines on standard output, the result last.
// Exit codes: 0 the battle was played, 1 its output could not be written, 2
// the script cannot be read or has a malformed line (its number on standard
// error).
#include <cstdio>

#include "tools/Output.h"
#include "tools/ScriptArgument.h"
#include "tools/sim/SimRun.h"
#include "tools/sim/SimScript.h"

int main(int argc, char** argv) {
    SimScript script;
    if (!ReadScriptArgument(argc, argv, "karsolde-sim", ParseSimScript, script)) return 2;
    RunSimScript(script, stdout);
    return FinishOutput("karsolde-sim");
}
