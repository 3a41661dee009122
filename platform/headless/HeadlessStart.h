// Starting the platform on a headless backend, for tests and benchmarks.
#pragma once

#include <string>

#include "platform/headless/HeadlessBackend.h"

// For tests: puts a headless backend driven by `script` (replay script text;
// empty = no input, the window stays open until CloseWindow) in place and
// calls InitKit. StopHeadlessPlatform calls EndKit.
HeadlessBackend& StartHeadlessPlatform(const std::string& script = "");
void StopHeadlessPlatform();
