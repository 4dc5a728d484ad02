/*
 * Pins down PMA::approximatelyEqual in three ranges: ordinary magnitudes, values near zero, and
 * infinities or NaN.
 */
#include "ApproximatelyEqual.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(ApproximatelyEqual, ComparesWithinOneEpsilonOfTheLargerMagnitude)
{
    const double rate = 48000.0;
    EXPECT_TRUE(PMA::approximatelyEqual(rate, rate));
    // Neighbouring doubles at 48000 lie about 7.3e-12 apart, within the tolerance of 48000 times
    // epsilon, about 1.07e-11.
    EXPECT_TRUE(PMA::approximatelyEqual(rate, std::nextafter(rate, 1.0e9)));
    EXPECT_TRUE(PMA::approximatelyEqual(rate, std::nextafter(rate, 0.0)));
    EXPECT_FALSE(PMA::approximatelyEqual(rate, 48000.001));
    EXPECT_FALSE(PMA::approximatelyEqual(44100.0, 48000.0));
    EXPECT_TRUE(PMA::approximatelyEqual(-rate, std::nextafter(-rate, 0.0)));
}

TEST(ApproximatelyEqual, UsesTheSmallestNormalNumberNearZero)
{
    const double tiny = std::numeric_limits<double>::min();
    // A tolerance scaled by magnitude alone would be far smaller than tiny, so this needs an
    // absolute floor.
    EXPECT_TRUE(PMA::approximatelyEqual(0.0, tiny));
    EXPECT_TRUE(PMA::approximatelyEqual(0.0, -tiny / 2));
    EXPECT_FALSE(PMA::approximatelyEqual(0.0, 3 * tiny));
}

TEST(ApproximatelyEqual, NonFiniteValuesCompareExactly)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(PMA::approximatelyEqual(inf, inf));
    EXPECT_FALSE(PMA::approximatelyEqual(inf, -inf));
    // A tolerance scaled by infinity would itself be infinite and let every finite number pass.
    EXPECT_FALSE(PMA::approximatelyEqual(inf, 1.0e308));
    EXPECT_FALSE(PMA::approximatelyEqual(nan, nan));
    EXPECT_FALSE(PMA::approximatelyEqual(nan, 48000.0));
}
