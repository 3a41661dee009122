// The command line of the script-driven tools: one argument, a script file,
// read whole and parsed. A wrong argument count, an unreadable file or a
// malformed line is told on standard error, the last as "FILE:LINE: message".
// Only a regular file of at most kMostScriptBytes is a script: a device, a
// named pipe or a folder is refused at once, never waited on or read forever.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "platform/system/WholeFile.h"

// Some ten times the longest script the tools make (a whole campaign played
// by karsolde-autoplay, under half a MiB).
constexpr size_t kMostScriptBytes = 4u << 20;

// `parse` is the script format's parser:
// bool (const std::string& text, Script& script, int& errorLine, std::string& errorMessage).
// Returns whether `script` was read.
template <class Script, class Parse>
bool ReadScriptArgument(int argc, char** argv, const char* tool, Parse parse, Script& script) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SCRIPT\n", tool);
        return false;
    }
    std::string text;
    const FileReading read = ReadWholeFile(argv[1], kMostScriptBytes, text);
    if (read == FileReading::Unreadable) {
        std::fprintf(stderr, "%s: cannot read %s: not a readable file\n", tool, argv[1]);
        return false;
    }
    if (read == FileReading::Failed) {
        std::fprintf(stderr, "%s: cannot read %s\n", tool, argv[1]);
        return false;
    }
    if (read == FileReading::TooLarge) {
        std::fprintf(stderr, "%s: cannot read %s: longer than %d MiB, not a script\n", tool,
                     argv[1], static_cast<int>(kMostScriptBytes >> 20));
        return false;
    }

    int errorLine = 0;
    std::string errorMessage;
    if (!parse(text, script, errorLine, errorMessage)) {
        std::fprintf(stderr, "%s:%d: %s\n", argv[1], errorLine, errorMessage.c_str());
        return false;
    }
    return true;
}
