/*
 * Checks the audio that process and processBypassed produce, along with the smoother and crossfade
 * state they leave behind. Most tests prepare a new instance, set switches, push noise through run
 * and compare the result with a reference: the input delayed by 16 samples, a plain cascade of the
 * designed sections, or a second run that differs in a single respect. Switches have to be set
 * after prepare, because an instance starts from its defaults. Exact comparison is used where two
 * runs must do the same arithmetic, and a tolerance where rounding or a remaining fade may differ.
 */
#include "KolbrinDspProbe.h"
#include "LadderDesign.h"
#include "ProcessHelpers.h"
#include "Signals.h"
#include "TestOwner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace PMA
{
namespace
{

using test::Channels;
using test::delayed;
using test::run;

Channels stereoNoise(std::size_t length)
{
    return {test::noise(length, 11), test::noise(length, 12)};
}

// Runs the sections of one bank over `input`, as the reference for the filtered path.
std::vector<double> filterWithBank(const BiquadBank& bank, const std::vector<double>& input)
{
    double state[3][2] = {};
    std::vector<double> out(input.size());
    for (std::size_t n = 0; n < input.size(); ++n)
    {
        double v = input[n];
        for (std::size_t s = 0; s < 3; ++s)
        {
            const auto& c = bank[s];
            const double y = c.b0 * v + state[s][0];
            // The first state takes in the old second state, so it has to be updated before the
            // second one is overwritten. The feedback terms are subtracted and the leading
            // denominator coefficient is taken as 1.
            state[s][0] = c.b1 * v - c.a1 * y + state[s][1];
            state[s][1] = c.b2 * v - c.a2 * y;
            // The sections are in series: each one filters the output of the one before.
            v = y;
        }
        out[n] = v;
    }
    return out;
}

class KolbrinDspProcess : public ::testing::Test
{
protected:
    // A fresh instance each time: a repeated prepare with the same configuration would keep
    // the previous design.
    void prepare(double rate, int channels = 2, int block = 512)
    {
        // The assignment destroys the previous instance, which the old probe still refers to, so
        // the probe must be replaced as well before anything reads it.
        instance = std::make_unique<KolbrinDsp>(test::unusedOwner());
        dsp = instance.get();
        probe = std::make_unique<KolbrinDspProbe>(*dsp);
        dsp->prepare(rate, block, channels, channels);
    }

    std::unique_ptr<KolbrinDsp> instance;
    KolbrinDsp* dsp = nullptr;
    std::unique_ptr<KolbrinDspProbe> probe;
};

TEST_F(KolbrinDspProcess, EmptyBlockChangesNothing)
{
    prepare(48000.0);
    // With the target at 0 and the mix at 1, a smoother step taken by mistake would show up in the
    // current value.
    dsp->setParameter(0, 0.0f);
    double sample = 0.5;
    double* channels[] = {&sample, &sample};

    for (int numSamples : {0, -5})
    {
        dsp->process(numSamples, channels, channels);
        dsp->processBypassed(numSamples, channels, channels);
        EXPECT_TRUE(probe->targetPending());
        EXPECT_EQ(probe->crossfadePosition(), 1.0);
        EXPECT_EQ(probe->mixSmoother().current, 1.0);
        EXPECT_EQ(sample, 0.5);
    }
}

TEST_F(KolbrinDspProcess, FirstSubSampleSwapsAndTheCrossfadeAdvancesPerSubSample)
{
    prepare(48000.0);
    const auto out = run<double>(*dsp, {{0.0}, {0.0}}, 1);
    EXPECT_FALSE(probe->targetPending());
    EXPECT_DOUBLE_EQ(probe->crossfadePosition(), 3.0 / 9600.0); // swapped at sub-sample 0, then 3 steps
    EXPECT_EQ(out[0][0], 0.0);
}

TEST_F(KolbrinDspProcess, WithoutChannelsTheSmootherAndCrossfadeStillRun)
{
    prepare(48000.0);
    dsp->prepare(48000.0, 512, 0, 2);
    // The power is switched off after the second prepare, since the changed channel count would
    // have reset it to on. One sample then moves the mix from 1 to 1 - coefficient.
    dsp->setParameter(0, 0.0f);
    double untouched = 0.75;
    double* channels[] = {&untouched, &untouched};
    dsp->process(1, channels, channels);

    EXPECT_FALSE(probe->targetPending());
    EXPECT_DOUBLE_EQ(probe->crossfadePosition(), 3.0 / 9600.0);
    EXPECT_DOUBLE_EQ(probe->mixSmoother().current, 1.0 - probe->mixSmoother().coefficient);
    EXPECT_EQ(untouched, 0.75);
}

TEST_F(KolbrinDspProcess, ImpulseAtTheSingleRateIsTheCascadeResponseSixteenSamplesLate)
{
    for (double rate : {100000.0, 192000.0})
    {
        prepare(rate, 1);
        dsp->setParameter(1, 6.0f);
        // At these rates there is no oversampling, so a crossfade lasts 0.05 * rate samples, for
        // example 5000 at 100 kHz. The 0.06 * rate samples of noise outlast it.
        dsp->setParameter(2, 2.0f);
        // Let the crossfade from the default design finish, then flush with silence.
        run<double>(*dsp, {test::noise(static_cast<std::size_t>(rate * 0.06))}, 512);
        // An equal configuration keeps switch positions 6 and 2 but clears the filter states and
        // the dry delay. All banks then hold the same design, so the crossfade at the start of the
        // impulse blends two equal responses.
        dsp->prepare(rate, 512, 1, 1);

        constexpr std::size_t length = 4096;
        std::vector<double> impulse(length, 0.0);
        impulse[0] = 1.0;
        const auto out = run<double>(*dsp, {impulse}, 512)[0];

        const auto reference = filterWithBank(designLadder(6, 2, 0, rate, 1).sections, impulse);
        double peak = 0.0;
        for (double v : reference)
            peak = std::max(peak, std::abs(v));
        for (std::size_t n = 0; n < length; ++n)
            ASSERT_NEAR(out[n], delayed(reference, n), 1e-12 * peak) << "rate " << rate << " n " << n;
    }
}

TEST_F(KolbrinDspProcess, BypassDelaysByExactlySixteenSamplesInBothPrecisions)
{
    for (double rate : {44100.0, 96000.0, 192000.0})
    {
        prepare(rate);
        const auto input = stereoNoise(1000);
        const auto asDouble = run<double>(*dsp, input, 100, true);
        // A new instance is needed here, as the last 16 samples of the first run would otherwise
        // come out at the start of the second.
        prepare(rate);
        const auto asFloat = run<float>(*dsp, input, 100, true);
        for (std::size_t ch = 0; ch < 2; ++ch)
            for (std::size_t n = 0; n < 1000; ++n)
            {
                ASSERT_EQ(asDouble[ch][n], delayed(input[ch], n));
                ASSERT_EQ(asFloat[ch][n], static_cast<double>(static_cast<float>(delayed(input[ch], n))));
            }
    }
}

TEST_F(KolbrinDspProcess, BypassLeavesTheFilteredPathAlone)
{
    prepare(48000.0);
    dsp->setParameter(0, 0.0f);
    dsp->setParameter(1, 4.0f);
    // The power is off, so a bypass that ran the smoother would pull the mix below 1. The pending
    // design must also wait for the next call to process.
    run<double>(*dsp, stereoNoise(10), 10, true);
    EXPECT_TRUE(probe->targetPending());
    EXPECT_EQ(probe->crossfadePosition(), 1.0);
    EXPECT_EQ(probe->mixSmoother().current, 1.0);
    EXPECT_TRUE(probe->statesSilent());
}

TEST_F(KolbrinDspProcess, PowerOffConvergesToTheDelayedDrySignalAndBack)
{
    prepare(48000.0);
    dsp->setParameter(1, 8.0f);
    dsp->setParameter(0, 0.0f);

    const auto input = stereoNoise(96000);
    const auto off = run<double>(*dsp, input, 480);
    // The mix falls by a factor of e every 2400 samples, so after 90000 samples it is about
    // e^-37.5, far below the tolerance.
    for (std::size_t n = 90000; n < 96000; ++n)
        ASSERT_NEAR(off[0][n], delayed(input[0], n), 1e-12) << n;

    // Half a second in, the mix is down to e^-10 of the way.
    const double residue = std::exp(-10.0);
    double largest = 0.0;
    for (std::size_t n = 24000; n < 25000; ++n)
        largest = std::max(largest, std::abs(off[0][n] - delayed(input[0], n)));
    // Sample 24000 is ten time constants in, where the mix is about 4.5e-5. The upper limit
    // catches a fade that is too slow, the lower one a fade that is too fast or a hard switch.
    EXPECT_LT(largest, 2.0 * residue);
    EXPECT_GT(largest, 0.1 * residue);

    dsp->setParameter(0, 1.0f);
    const auto on = run<double>(*dsp, input, 480);
    double difference = 0.0;
    for (std::size_t n = 90000; n < 96000; ++n)
        difference = std::max(difference, std::abs(on[0][n] - delayed(input[0], n)));
    EXPECT_GT(difference, 0.05); // a 1 kHz low cut removes plenty of the noise
}

TEST_F(KolbrinDspProcess, InPlaceMatchesSeparateArrays)
{
    const auto input = stereoNoise(3000);

    prepare(44100.0);
    dsp->setParameter(1, 3.0f);
    const auto inPlace = run<double>(*dsp, input, 256);

    prepare(44100.0);
    dsp->setParameter(1, 3.0f);
    Channels separate(2, std::vector<double>(3000, 0.0));
    for (std::size_t start = 0; start < 3000; start += 256)
    {
        // The last block is shorter: 11 * 256 = 2816 leaves 184 samples.
        const auto count = std::min<std::size_t>(256, 3000 - start);
        const double* in[] = {input[0].data() + start, input[1].data() + start};
        double* out[] = {separate[0].data() + start, separate[1].data() + start};
        dsp->process(static_cast<int>(count), in, out);
    }

    EXPECT_EQ(inPlace, separate);
    // Different channels make sure that mixed-up channels could not pass the comparison above.
    EXPECT_NE(inPlace[0], inPlace[1]);
}

TEST_F(KolbrinDspProcess, FloatPathIsTheDoublePathRounded)
{
    Channels input = stereoNoise(4000);
    // The input is rounded to float first so that both runs receive identical values. The only
    // difference left is the rounding of the output, which allows an exact comparison.
    for (auto& channel : input)
        for (auto& s : channel)
            s = static_cast<double>(static_cast<float>(s));

    // One rate for each oversampling factor: 4, 2 and 1.
    for (double rate : {48000.0, 88200.0, 192000.0})
    {
        prepare(rate);
        dsp->setParameter(2, 1.0f);
        const auto asDouble = run<double>(*dsp, input, 333);
        prepare(rate);
        dsp->setParameter(2, 1.0f);
        const auto asFloat = run<float>(*dsp, input, 333);

        for (std::size_t ch = 0; ch < 2; ++ch)
            for (std::size_t n = 0; n < 4000; ++n)
                ASSERT_EQ(asFloat[ch][n], static_cast<double>(static_cast<float>(asDouble[ch][n])))
                    << rate << " " << ch << " " << n;
    }
}

TEST_F(KolbrinDspProcess, PrecisionCanChangeBetweenBlocks)
{
    const auto input = stereoNoise(2000);
    prepare(48000.0);
    const auto reference = run<double>(*dsp, input, 500);

    prepare(48000.0);
    Channels mixed(2);
    for (std::size_t start = 0; start < 2000; start += 500)
    {
        Channels part(2);
        for (std::size_t ch = 0; ch < 2; ++ch)
            part[ch].assign(input[ch].begin() + static_cast<long>(start),
                            input[ch].begin() + static_cast<long>(start + 500));
        // Blocks 0 and 2 run in double, 1 and 3 in float. The filter and delay history must carry
        // over, or the output would jump at samples 500, 1000 and 1500.
        const auto out = (start / 500) % 2 == 0 ? run<double>(*dsp, part, 500) : run<float>(*dsp, part, 500);
        for (std::size_t ch = 0; ch < 2; ++ch)
            mixed[ch].insert(mixed[ch].end(), out[ch].begin(), out[ch].end());
    }

    for (std::size_t ch = 0; ch < 2; ++ch)
        for (std::size_t n = 0; n < 2000; ++n)
            ASSERT_NEAR(mixed[ch][n], reference[ch][n], 1e-6) << n;
}

TEST_F(KolbrinDspProcess, BlockSizeDoesNotMatterEvenBeyondThePreparedMaximum)
{
    const auto input = stereoNoise(8192);
    prepare(96000.0, 2, 64);
    dsp->setParameter(1, 2.0f);
    const auto small = run<double>(*dsp, input, 64);

    prepare(96000.0, 2, 64);
    dsp->setParameter(1, 2.0f);
    // This run passes a single block of 8192 samples to an instance prepared for 64. The exact
    // match means that no state may depend on where blocks begin.
    const auto large = run<double>(*dsp, input, 8192);
    EXPECT_EQ(small, large);
}

TEST_F(KolbrinDspProcess, SwitchingBetweenProcessAndBypassKeepsTheDryPathContinuous)
{
    prepare(48000.0, 1);
    dsp->setParameter(0, 0.0f);
    const auto settle = test::noise(96000);
    run<double>(*dsp, {settle}, 512); // let the mix settle at the dry signal

    std::vector<double> ramp(3000);
    // Each value is 0.001 above the one before, so a lost, repeated or swapped sample misses the
    // tolerance by far.
    for (std::size_t n = 0; n < ramp.size(); ++n)
        ramp[n] = 0.001 * static_cast<double>(n + 1);

    // Alternate the two paths with uneven block lengths; together they must be one delay.
    std::vector<double> out;
    std::size_t start = 0;
    bool bypassed = false;
    // The lengths add up to 3000, the size of the ramp. They include 15, 16 and 17, just around
    // the delay length, and blocks so short that the delay spans several of them.
    for (std::size_t block : {7u, 100u, 16u, 3u, 500u, 1u, 15u, 17u, 2341u})
    {
        const Channels part = {
            {ramp.begin() + static_cast<long>(start), ramp.begin() + static_cast<long>(start + block)}};
        const auto result = run<double>(*dsp, part, block, bypassed);
        out.insert(out.end(), result[0].begin(), result[0].end());
        start += block;
        bypassed = !bypassed;
    }

    ASSERT_EQ(out.size(), ramp.size());
    for (std::size_t n = 0; n < ramp.size(); ++n)
    {
        // The first 16 outputs are the end of the settling noise, from settle[95984] to
        // settle[95999]. From n = 16 on the ramp follows, starting at ramp[0].
        const double expected = n < 16 ? settle[settle.size() - 16 + n] : ramp[n - 16];
        ASSERT_NEAR(out[n], expected, 1e-12) << n;
    }
}

} // namespace
} // namespace PMA
