// The command line of the script-driven tools: one argument, a script file,
// read whole and parsed. A wrong argument count, an unreadable file or a
// malformed line is told on standard error, the last as "FILE:LINE: message".
#pragma once

#include <cstdio>
#include <string>

#include "platform/RegularFile.h"

// `parse` is the script format's parser:
// bool (const std::string& text, Script& script, int& errorLine, std::string& errorMessage).
// Returns whether `script` was read.
template <class Script, class Parse>
bool ReadScriptArgument(int argc, char** argv, const char* tool, Parse parse, Script& script) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SCRIPT\n", tool);
        return false;
    }
    // A file that opens but cannot be read (a directory) is refused too.
    std::string text;
    std::FILE* file = OpenFile(argv[1], "rb");
    bool read = file != nullptr;
    if (file != nullptr) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
        read = !std::ferror(file);
        std::fclose(file);
    }
    if (!read) {
        std::fprintf(stderr, "%s: cannot read %s\n", tool, argv[1]);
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
