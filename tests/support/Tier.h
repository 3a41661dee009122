// The two tiers of the tests. A test belongs to the slow tier when its suite's
// name begins with "Slow" (SlowCampaign, SlowEndingTest): CMakeLists.txt labels
// it so for CTest and leaves it out of ./build.sh test-fast. Every other test
// is fast. Whatever starts a whole program of the game's (the game, a tool)
// belongs to the slow tier, so the way to those programs checks the tier.
#pragma once

#include <filesystem>

namespace testsupport {

// True when the running test is in the slow tier.
bool InSlowTier();

// The build folder: the game's programs and the data folder made for them.
// Asking for it from a test of the fast tier fails that test.
std::filesystem::path BuildFolder();

}  // namespace testsupport
