// Sample rates a host may hand over before a usable one: the sound follows the parameters
// once a usable rate arrives.

#include "LadderReference.h"
#include "PluginFixture.h"
#include "Rendering.h"

namespace PMA::E2E
{
namespace
{

using SampleRatesTest = PluginTest;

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
