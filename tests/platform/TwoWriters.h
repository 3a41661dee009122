// Two instances of the game writing one file at once, as two real processes:
// each child writes its own contents over and over while this process keeps
// reading the file, which must only ever hold one of the two whole contents.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/Files.h"

struct TwoWritersOutcome {
    int reads = 0;        // reads of the file while the writers ran
    int damaged = 0;      // reads that found neither whole contents
    int failedWriters = 0;  // writers that saw a write report failure (or died)
};

// `write(w)` writes writer w's contents (w = 0, 1) and says whether it went
// through; `whole[w]` is what the file holds after it. The file must exist.
inline TwoWritersOutcome RaceTwoWriters(const std::filesystem::path& file,
                                        const std::function<bool(int)>& write,
                                        const std::string (&whole)[2], int writesEach = 300) {
    TwoWritersOutcome outcome;
    pid_t writers[2] = {0, 0};
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        if (writers[w] == -1) {
            ++outcome.failedWriters;
            writers[w] = 0;
        } else if (writers[w] == 0) {
            int failed = 0;
            for (int i = 0; i < writesEach; ++i) failed += write(w) ? 0 : 1;
            _exit(failed == 0 ? 0 : 1);
        }
    }
    int running = (writers[0] > 0) + (writers[1] > 0);
    while (running > 0) {
        const std::string seen = testsupport::ReadFile(file);
        ++outcome.reads;
        if (seen != whole[0] && seen != whole[1]) ++outcome.damaged;
        for (pid_t& writer : writers) {
            int status = 0;
            if (writer > 0 && waitpid(writer, &status, WNOHANG) == writer) {
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++outcome.failedWriters;
                writer = 0;
                --running;
            }
        }
    }
    return outcome;
}
