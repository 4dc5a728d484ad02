// Sample rates that a host may hand over and the design cannot use: the plug-in passes the
// dry signal with its usual delay, and the sound follows the parameters once a usable rate
// arrives.

#include "LadderReference.h"
#include "PluginFixture.h"
#include "Rendering.h"
#include "TestSignals.h"

#include <cmath>
#include <limits>

namespace PMA::E2E
{
namespace
{

using SampleRatesTest = PluginTest;

TEST_F(SampleRatesTest, AnUnusableRateGivesTheDelayedDrySignal)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    for (const double rate : {0.0, std::nan(""), infinity, -48000.0})
        for (const bool powerOn : {true, false})
            for (const bool useDouble : {false, true})
            {
                SCOPED_TRACE("rate " + std::to_string(rate) + (powerOn ? ", Pow On" : ", Pow Off") +
                             (useDouble ? ", double" : ", float"));
                SetUp(); // a fresh instance for every case
                start(rate, 512, useDouble);
                effect->setParameter(pow, powerOn ? 1.0f : 0.0f);
                effect->setProgram(3);

                const auto input = roundedToFloat(noise(4000, 7));
                auto output = input;
                render(*effect, output, useDouble);
                for (size_t ch = 0; ch < 2; ++ch)
                    for (size_t n = 0; n < input[ch].size(); ++n)
                        ASSERT_EQ(output[ch][n], n < 16 ? 0.0 : input[ch][n - 16])
                            << "channel " << ch << ", sample " << n;
            }
}

TEST_F(SampleRatesTest, TelephoneSoundsLikeTelephoneAfterAPreparationAtZeroHertz)
{
    start(0.0);
    effect->setProgram(3);
    ASSERT_EQ(effect->currentProgram(), 3);
    playSilence(512);

    effect->suspend();
    effect->setSampleRate(48000.0);
    effect->resume();

    const LadderSetting telephone{9, 0, 0};
    for (const double frequency : {100.0, 1000.0, 2000.0, 5000.0})
    {
        SCOPED_TRACE(std::to_string(static_cast<int>(frequency)) + " Hz");
        const double expected = expectedLevelChange(telephone, frequency, 48000.0);
        const auto measured = measureLevelChange(*effect, frequency, false);
        const double tolerance = expected > -60.0 ? 0.01 : 0.1;
        EXPECT_NEAR(measured.left, expected, tolerance);
        EXPECT_NEAR(measured.right, expected, tolerance);
    }
}

} // namespace
} // namespace PMA::E2E
