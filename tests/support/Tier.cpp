/*
 * Tells from the running test's suite name whether it is in the slow tier, and fails any other
 * caller that asks for the build folder.
 */
#include "tests/support/Tier.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

bool InSlowTier() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (info == nullptr) return false;
    std::string suite = info->test_suite_name();
    suite.erase(0, suite.rfind('/') + 1);  // parameterised suites: Prefix/Suite
    return suite.rfind(KARSOLDE_SLOW_PREFIX, 0) == 0;
}

std::filesystem::path BuildFolder() {
    // EXPECT records the failure; the path is returned all the same.
    EXPECT_TRUE(InSlowTier()) << "a test that starts the game's programs belongs to the slow tier: "
                                 "its suite's name must begin with \"" KARSOLDE_SLOW_PREFIX "\"";
    return KARSOLDE_BINARY_DIR;
}

}  // namespace testsupport
