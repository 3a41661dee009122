// karsolde-replay SCRIPT: runs the whole game in the current directory on the
// headless backend, with the mouse and the window driven by the script.
// Exit codes: 0 the script ended and the game shut down, 2 the script cannot
// be read or has a malformed line, 3 the game stalled (see Headless.h).
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/Headless.h"
#include "shell/ProgramEntry.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: karsolde-replay SCRIPT\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "karsolde-replay: cannot read %s\n", argv[1]);
        return 2;
    }
    std::ostringstream text;
    text << file.rdbuf();

    ReplayScript script;
    int errorLine = 0;
    std::string errorMessage;
    if (!ParseReplayScript(text.str(), script, errorLine, errorMessage)) {
        std::fprintf(stderr, "%s:%d: %s\n", argv[1], errorLine, errorMessage.c_str());
        return 2;
    }

    UseBackend(std::make_unique<HeadlessBackend>(std::move(script)));
    return GameMain() == 0 ? 0 : 1;
}
