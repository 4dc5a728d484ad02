// Audio through the real plug-in: bypass and power-off timing, the programs' responses
// against the ladder itself, and agreement of the two precisions.

#include "LadderReference.h"
#include "PluginFixture.h"
#include "Rendering.h"
#include "TestSignals.h"

#include <cmath>

namespace PMA::E2E
{
namespace
{

// Delay in samples from input to output: output[16] answers input[0].
constexpr int latency = 16;

// The parameter is the precision: true runs the effect in double, false in float.
class PrecisionTest : public PluginTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(PrecisionTest, HostBypassDelaysTheInputByTheLatency)
{
    const bool useDouble = GetParam();
    // Set up by hand instead of through start(), so the noise is the first audio after resume.
    effect->setSampleRate(48000.0);
    effect->setBlockSize(256);
    effect->setProcessPrecision(useDouble);
    effect->resume();
    ASSERT_TRUE(effect->setBypass(true));

    // Without the rounding, the conversion to float would already break the exact comparison
    // below.
    const auto input = useDouble ? noise(2000, 1) : roundedToFloat(noise(2000, 1));
    auto output = input;
    render(*effect, output, useDouble);

    // The first 16 outputs must be zero, then output[16] equals input[0] and so on. The condition
    // also keeps n - latency from wrapping below zero, since n is unsigned.
    for (size_t ch = 0; ch < 2; ++ch)
        for (size_t n = 0; n < input[ch].size(); ++n)
            ASSERT_EQ(output[ch][n], n < latency ? 0.0 : input[ch][n - latency])
                << "channel " << ch << ", sample " << n;
}

TEST_P(PrecisionTest, PowerOffGivesTheDelayedDrySignal)
{
    const bool useDouble = GetParam();
    start(48000.0, 512, useDouble);
    effect->setParameter(pow, 0.0f);
    // One second is 20 time constants, which leaves about 2e-9 of the fade, far below the
    // tolerance of 1e-6.
    playSilence(48000, useDouble); // the fade to the dry signal has a 50 ms time constant

    const auto input = useDouble ? noise(4000, 2) : roundedToFloat(noise(4000, 2));
    auto output = input;
    render(*effect, output, useDouble);
    // Starts at the latency because the samples before it still belong to the silence played
    // earlier.
    for (size_t ch = 0; ch < 2; ++ch)
        for (size_t n = latency; n < input[ch].size(); ++n)
            ASSERT_NEAR(output[ch][n], input[ch][n - latency], 1e-6) << "channel " << ch << ", sample " << n;
}

std::string precisionName(const ::testing::TestParamInfo<bool>& param)
{
    return param.param ? "Double" : "Float";
}

INSTANTIATE_TEST_SUITE_P(Precisions, PrecisionTest, ::testing::Values(false, true), precisionName);

// A program number, the name shown in failure messages, and the setting from which the expected
// level is computed. The setting begins with the low-cut and hi-cut steps: Telephone has 9 and 0.
struct ProgramCase
{
    int program;
    const char* name;
    LadderSetting setting;
};

const ProgramCase programCases[] = {
    {0, "Default", {0, 10, 0}},
    {1, "RemoveRumble", {1, 10, 0}},
    {2, "Warmth", {0, 8, 0}},
    {3, "Telephone", {9, 0, 0}},
};

struct RateAndPrecision
{
    double sampleRate;
    bool useDouble;
};

class ResponseTest : public PluginTest, public ::testing::WithParamInterface<RateAndPrecision>
{
};

TEST_P(ResponseTest, ProgramsFollowTheLadderResponse)
{
    const auto [rate, useDouble] = GetParam();
    start(rate, 512, useDouble);
    // The programs run one after another on a single instance, so each measurement after the first
    // also depends on the change from the previous program.
    for (const auto& program : programCases)
    {
        effect->setProgram(program.program);
        // Stops here if the request was not taken, as the measurements would then describe another
        // program.
        ASSERT_EQ(effect->currentProgram(), program.program);
        // The highest frequency stays below half of the lowest rate tested, 22050 Hz.
        for (const double frequency : {50.0, 100.0, 1000.0, 2000.0, 8000.0, 15000.0})
        {
            SCOPED_TRACE(std::string(program.name) + " at " + std::to_string(static_cast<int>(frequency)) +
                         " Hz");
            const double expected = expectedLevelChange(program.setting, frequency, rate);
            const auto measured = measureLevelChange(*effect, frequency, useDouble);
            // Deep in the stop band the measurement rests on tiny amplitudes.
            const double tolerance = expected > -60.0 ? 0.01 : 0.1;
            EXPECT_NEAR(measured.left, expected, tolerance);
            EXPECT_NEAR(measured.right, expected, tolerance);
        }
    }
}

// Settings away from the programs where the ladder's polynomial is hardest to solve: with
// HiCut "Off" its coefficients span some thirty decades and a naive root finder puts the
// poles tens of percent off. Set through the host, as automation would.
TEST_P(ResponseTest, HighLowCutWithHiCutOffFollowsTheLadderResponse)
{
    const auto [rate, useDouble] = GetParam();
    start(rate, 512, useDouble);
    for (const LadderSetting setting : {LadderSetting{10, 10, 0}, LadderSetting{10, 10, 1},
                                        LadderSetting{9, 10, 0}, LadderSetting{8, 10, 0}})
    {
        effect->setParameter(lowCut, static_cast<float>(setting.lowCut) / 10.0f);
        effect->setParameter(hiCut, static_cast<float>(setting.hiCut) / 10.0f);
        effect->setParameter(impedance, static_cast<float>(setting.impedance));
        for (const double frequency : {100.0, 1000.0, 2000.0, 5000.0})
        {
            SCOPED_TRACE("LowCut " + std::to_string(setting.lowCut) + ", Z " +
                         std::to_string(setting.impedance) + " at " +
                         std::to_string(static_cast<int>(frequency)) + " Hz");
            const double expected = expectedLevelChange(setting, frequency, rate);
            // Down the stop band the interpolator's images, folded back by the
            // decimation, sit around -83 dB at 4x and set the floor of what can be measured.
            if (expected < -60.0)
                continue;
            const auto measured = measureLevelChange(*effect, frequency, useDouble);
            EXPECT_NEAR(measured.left, expected, 0.01);
            EXPECT_NEAR(measured.right, expected, 0.01);
        }
    }
}

// The rate goes through int because std::to_string of a double would put a decimal point in the
// name, which GoogleTest does not accept. The result reads like 48000Double.
std::string rateAndPrecisionName(const ::testing::TestParamInfo<RateAndPrecision>& param)
{
    return std::to_string(static_cast<int>(param.param.sampleRate)) +
           (param.param.useDouble ? "Double" : "Float");
}

// 48000 Hz runs in both precisions; 192000 Hz covers the range where the interpolator is a pure
// delay.
INSTANTIATE_TEST_SUITE_P(Rates, ResponseTest,
                         ::testing::Values(RateAndPrecision{48000.0, false}, RateAndPrecision{48000.0, true},
                                           RateAndPrecision{44100.0, false}, RateAndPrecision{96000.0, true},
                                           RateAndPrecision{192000.0, true}),
                         rateAndPrecisionName);

using ImpulseTest = PluginTest;

TEST_F(ImpulseTest, WithoutOversamplingTheFilterAnswersExactlyAtTheLatency)
{
    // From 100 kHz on the interpolator is a pure delay, so the impulse response of the
    // three sections starts exactly at the latency.
    const double rate = 192000.0;
    start(rate, 512, true);
    restart(*effect, true);
    ChannelBuffers impulse(2, std::vector<double>(64, 0.0));
    // The expected sample below is scaled by the same 0.25, which holds because the filter is
    // linear.
    impulse[0][0] = impulse[1][0] = 0.25;
    render(*effect, impulse, true);

    const double first = 0.25 * expectedFirstImpulseSample({0, 10, 0}, rate);
    for (const auto& channel : impulse)
    {
        for (int n = 0; n < latency; ++n)
            EXPECT_NEAR(channel[static_cast<size_t>(n)], 0.0, 1e-12) << n;
        EXPECT_NEAR(channel[latency], first, 1e-9);
    }
}

TEST_F(ImpulseTest, SingleAndDoublePrecisionAgree)
{
    // At 44100 Hz the interpolator is more than a pure delay, so its arithmetic is compared too.
    // The 20000 samples are not a whole number of 333-sample blocks: 60 blocks leave 20 over.
    start(44100.0, 333, false);
    effect->setProgram(3);
    playSilence(333); // the program's design and its crossfade, before both runs
    const auto input = roundedToFloat(noise(20000, 3));

    // Each run is preceded by a restart in its own precision, so the second does not simply carry
    // on from the first.
    restart(*effect, false);
    auto viaFloat = input;
    render(*effect, viaFloat, false);
    restart(*effect, true);
    auto viaDouble = input;
    render(*effect, viaDouble, true);

    for (size_t ch = 0; ch < 2; ++ch)
        for (size_t n = 0; n < input[ch].size(); ++n)
            ASSERT_NEAR(viaFloat[ch][n], viaDouble[ch][n], 1e-6) << "channel " << ch << ", sample " << n;
}

} // namespace
} // namespace PMA::E2E
