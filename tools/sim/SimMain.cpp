// karsolde-sim SCRIPT: plays one battle by the game's rules without a window
// and writes what happens as JSON lines on standard output, the result last.
// Exit codes: 0 the battle was played, 2 the script cannot be read or has a
// malformed line (its number on standard error).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/sim/SimRun.h"
#include "tools/sim/SimScript.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: karsolde-sim SCRIPT\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "karsolde-sim: cannot read %s\n", argv[1]);
        return 2;
    }
    std::ostringstream text;
    text << file.rdbuf();

    SimScript script;
    int errorLine = 0;
    std::string errorMessage;
    if (!ParseSimScript(text.str(), script, errorLine, errorMessage)) {
        std::fprintf(stderr, "%s:%d: %s\n", argv[1], errorLine, errorMessage.c_str());
        return 2;
    }
    RunSimScript(script, stdout);
    return 0;
}
