// The end of a tool that prints its result: output lost on the way (a full
// disk, a closed pipe) is a failure, told on standard error.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>

// Flushes standard output; returns the tool's exit code, 0 when everything
// written reached it and 1 otherwise.
inline int FinishOutput(const char* tool) {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fprintf(stderr, "%s: cannot write the output: %s\n", tool,
                 errno != 0 ? std::strerror(errno) : "write error");
    return 1;
}
