#include "KolbrinDspProbe.h"
#include "ProcessHelpers.h"
#include "Signals.h"
#include "TestOwner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace PMA
{
namespace
{

TEST(KolbrinDspRobustness, NonFiniteInputPassesThrough)
{
    KolbrinDsp dsp(test::unusedOwner());
    dsp.prepare(48000.0, 512, 2, 2);

    const auto clean = test::noise(4096);
    auto input = clean;
    input[100] = std::numeric_limits<double>::quiet_NaN();
    input[101] = std::numeric_limits<double>::infinity();
    input[102] = -std::numeric_limits<double>::infinity();
    input[103] = std::numeric_limits<double>::max();

    // Both paths recover once the bad samples have left the delay lines: the filtered path
    // from the end of the block after the interpolator has forgotten them.
    for (bool asFloat : {false, true})
    {
        const auto out = asFloat ? test::run<float>(dsp, {input, clean}, 512)
                                 : test::run<double>(dsp, {input, clean}, 512);
        for (std::size_t n = 1024; n < 4096; ++n)
            ASSERT_TRUE(std::isfinite(out[0][n])) << n;
        for (double v : out[1])
            ASSERT_TRUE(std::isfinite(v));
    }

    const auto bypassed = test::run<float>(dsp, {input, input}, 512, true);
    for (std::size_t n = 200; n < 4096; ++n)
        ASSERT_EQ(bypassed[0][n], static_cast<double>(static_cast<float>(input[n - 16])));
}

TEST(KolbrinDspRobustness, AtMostEightChannelsAreProcessed)
{
    KolbrinDsp dsp(test::unusedOwner());
    dsp.prepare(48000.0, 64, 10, 10);

    test::Channels input(10, test::noise(64));
    const auto out = test::run<double>(dsp, input, 64, true);
    for (std::size_t ch = 0; ch < 10; ++ch)
        for (std::size_t n = 0; n < 64; ++n)
            ASSERT_EQ(out[ch][n], ch < 8 ? test::delayed(input[ch], n) : input[ch][n]) << ch << " " << n;

    const auto processed = test::run<double>(dsp, input, 64);
    EXPECT_EQ(processed[8], input[8]);
    EXPECT_EQ(processed[9], input[9]);
    EXPECT_NE(processed[7], input[7]);
}

TEST(KolbrinDspRobustness, UnequalChannelCountsUseTheSmallerOne)
{
    // Two inputs, one output: only channel 0 is read or written, by both operations.
    KolbrinDsp dsp(test::unusedOwner());
    dsp.prepare(48000.0, 64, 2, 1);

    const auto input = test::noise(64);
    std::vector<double> output(64, 7.0);
    const double* inputs[] = {input.data(), nullptr};
    double* outputs[] = {output.data()};

    dsp.processBypassed(64, inputs, outputs);
    for (std::size_t n = 0; n < 64; ++n)
        ASSERT_EQ(output[n], test::delayed(input, n));

    dsp.process(64, inputs, outputs);
    for (double v : output)
        ASSERT_TRUE(std::isfinite(v));

    dsp.prepare(48000.0, 64, 1, 2);
    dsp.processBypassed(64, inputs, outputs);
    dsp.process(64, inputs, outputs);
}

TEST(KolbrinDspRobustness, ALongSilenceDecaysToZeroWithoutSubnormals)
{
    // Left alone, the slow low-cut modes decay into the subnormal range after some 90 s and
    // settle into a limit cycle there, and a falling mix does the same; both must end at 0.
    KolbrinDsp dsp(test::unusedOwner());
    const KolbrinDspProbe probe(dsp);
    dsp.prepare(48000.0, 4800, 1, 1);
    dsp.setParameter(0, 0.0f);
    test::run<double>(dsp, {test::noise(24000)}, 4800);

    const std::vector<double> silence(4800, 0.0);
    for (int block = 0; block < 2500; ++block) // 250 s
    {
        const auto out = test::run<double>(dsp, {silence}, 4800);
        for (double v : probe.states())
            ASSERT_NE(std::fpclassify(v), FP_SUBNORMAL) << "block " << block;
        ASSERT_NE(std::fpclassify(probe.mixSmoother().current), FP_SUBNORMAL) << "block " << block;
        ASSERT_NE(std::fpclassify(out[0].back()), FP_SUBNORMAL) << "block " << block;
    }

    for (double v : probe.states())
        EXPECT_EQ(v, 0.0);
    EXPECT_EQ(probe.mixSmoother().current, 0.0);
}

// What a DSP prepared at 48 kHz gives after the processor's forced push of these switches.
template <typename Sample>
test::Channels filteredAt48kHz(const test::Channels& input, float pow, float lowCut, float hiCut)
{
    KolbrinDsp dsp(test::unusedOwner());
    dsp.prepare(48000.0, 512, 2, 2);
    dsp.setParameter(0, pow);
    dsp.setParameter(1, lowCut);
    dsp.setParameter(2, hiCut);
    dsp.setParameter(3, 0.0f);
    return test::run<Sample>(dsp, input, 512);
}

template <typename Sample> void checkUnusableRate(double rate, float pow)
{
    KolbrinDsp dsp(test::unusedOwner());
    dsp.prepare(rate, 512, 2, 2);
    dsp.setParameter(0, pow);
    dsp.setParameter(1, 9.0f);
    dsp.setParameter(2, 0.0f);

    // The dry signal through the 16-sample delay, exactly, whatever the switches say.
    const test::Channels input = {test::noise(3000, 1), test::noise(3000, 2)};
    const auto out = test::run<Sample>(dsp, input, 512);
    for (std::size_t ch = 0; ch < 2; ++ch)
        for (std::size_t n = 0; n < 3000; ++n)
            ASSERT_EQ(out[ch][n], static_cast<double>(static_cast<Sample>(test::delayed(input[ch], n))))
                << "channel " << ch << ", sample " << n;

    // The next usable rate filters as if the unusable one had never been.
    dsp.prepare(48000.0, 512, 2, 2);
    dsp.setParameter(0, pow);
    dsp.setParameter(1, 9.0f);
    dsp.setParameter(2, 0.0f);
    dsp.setParameter(3, 0.0f);
    EXPECT_EQ(test::run<Sample>(dsp, input, 512), filteredAt48kHz<Sample>(input, pow, 9.0f, 0.0f));
}

TEST(KolbrinDspRobustness, AnUnusableRateGivesTheDelayedDrySignal)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    for (const double rate : {0.0, -0.0, std::nan(""), infinity, -infinity, -48000.0, -1.0e-300, 1.0e200})
        for (const float pow : {1.0f, 0.0f})
        {
            SCOPED_TRACE("rate " + std::to_string(rate) + ", Pow " + std::to_string(pow));
            checkUnusableRate<float>(rate, pow);
            checkUnusableRate<double>(rate, pow);
        }
}

} // namespace
} // namespace PMA
