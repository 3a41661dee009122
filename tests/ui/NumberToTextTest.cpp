/*
 * Checks that NumberToText writes plain decimal, including INT_MIN, whose positive counterpart
 * does not fit in an int.
 */
#include <gtest/gtest.h>

#include <climits>

#include "ui/NumberToText.h"

TEST(NumberToText, DecimalWithSignAndNoPadding) {
    const struct {
        int n;
        const char* text;
    } cases[] = {
        {0, "0"},       {7, "7"},           {-7, "-7"},
        {10, "10"},     {9999999, "9999999"}, {-100, "-100"},
        {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberToText(c.n), c.text) << c.n;
}
