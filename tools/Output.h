// The end of a tool that prints its result: output lost on the way (a full
// disk, a closed pipe) is a failure, told on standard error.
#pragma once

#include <cstdio>

// Flushes standard output; returns the tool's exit code, 0 when everything
// written reached it and 1 otherwise.
inline int FinishOutput(const char* tool) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fprintf(stderr, "%s: the output could not be written\n", tool);
    return 1;
}
