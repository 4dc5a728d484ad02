// The circuit model that the end-to-end tests measure the plug-in against, checked against the
// levels the unit's documentation gives, so that a fault in the model cannot pass unseen by
// agreeing with the same fault in the plug-in.

#include "LadderReference.h"

#include <gtest/gtest.h>

#include <cmath>

namespace PMA::E2E
{
namespace
{

TEST(LadderReference, GivesTheDocumentedLevels)
{
    const struct
    {
        const char* what;
        LadderSetting setting;
        double frequency;
        double level; // dB, at a base rate of 48 kHz
        double tolerance;
    } cases[] = {
        {"defaults at 1 kHz", {0, 10, 0}, 1000.0, -0.0005, 0.00005},
        {"defaults at 2 kHz", {0, 10, 0}, 2000.0, -0.0022, 0.00005},
        {"1500 CPS and 1.5 KCS at 1 kHz", {9, 0, 0}, 1000.0, -13.143, 0.0005},
        {"1500 CPS and 1.5 KCS at 2 kHz", {9, 0, 0}, 2000.0, -14.938, 0.0005},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(expectedLevelChange(c.setting, c.frequency, 48000.0), c.level, c.tolerance) << c.what;
}

TEST(LadderReference, PassesNothingAtTheExtremes)
{
    // Three series capacitors' worth of high-pass and the low-pass's inductors: the response
    // falls with the third power of s at the bottom and the third power of 1/s at the top.
    for (const LadderSetting setting :
         {LadderSetting{0, 10, 0}, LadderSetting{5, 5, 1}, LadderSetting{10, 0, 0}})
    {
        const auto low = std::abs(analogResponse(setting, {0.0, 1e-3}));
        const auto lower = std::abs(analogResponse(setting, {0.0, 1e-4}));
        EXPECT_NEAR(low / lower, 1000.0, 1.0);
        const auto high = std::abs(analogResponse(setting, {0.0, 1e9}));
        const auto higher = std::abs(analogResponse(setting, {0.0, 1e10}));
        EXPECT_NEAR(high / higher, 1000.0, 1.0);
    }
}

} // namespace
} // namespace PMA::E2E
