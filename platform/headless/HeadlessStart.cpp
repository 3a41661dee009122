/*
 * Parses the script text into a headless backend, installs that with UseBackend before InitKit
 * runs, and returns a reference to it. A script that does not parse ends the process through
 * abort, so callers get no error to handle.
 */
#include "platform/headless/HeadlessStart.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/Platform.h"

HeadlessBackend& StartHeadlessPlatform(const std::string& scriptText) {
    ReplayScript script;
    int errorLine = 0;
    std::string errorMessage;
    if (!ParseReplayScript(scriptText, script, errorLine, errorMessage)) {
        std::fprintf(stderr, "StartHeadlessPlatform: script line %d: %s\n", errorLine,
                     errorMessage.c_str());
        std::abort();
    }
    // Without script commands a test drives the input itself and closes the
    // window.
    bool noInput = script.steps.empty();
    auto backend = std::make_unique<HeadlessBackend>(std::move(script));
    backend->SetKeepOpenAtScriptEnd(noInput);
    HeadlessBackend& ref = *backend;
    UseBackend(std::move(backend));
    InitKit();
    return ref;
}

void StopHeadlessPlatform() { EndKit(); }
