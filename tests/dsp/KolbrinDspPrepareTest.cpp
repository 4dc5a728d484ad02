/*
 * Checks what prepare derives from the sample rate and channel counts, and what it keeps or resets
 * when it is called again. A repeated call with an equal configuration keeps the switches and the
 * buffers but clears the signal history, while a call that changes a value brings back the default
 * switches and new buffers. Either way the three filter banks end up equal, the crossfade position
 * is 1 and a design is pending, so the first processed sub-sample performs a swap.
 */
#include "KolbrinDspProbe.h"
#include "LadderDesign.h"
#include "Signals.h"
#include "TestOwner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace PMA
{
namespace
{

struct Stereo
{
    explicit Stereo(std::size_t length) : left(test::noise(length, 3)), right(test::noise(length, 4)) {}
    double* channels[2] = {nullptr, nullptr};
    // The pointers are filled in on each call, so they refer to this object's own vectors even
    // after the struct was copied. The result converts to both the input and the output parameter
    // type, which lets a test process in place.
    double* const* pointers()
    {
        channels[0] = left.data();
        channels[1] = right.data();
        return channels;
    }
    std::vector<double> left, right;
};

TEST(KolbrinDspPrepare, RateDependentSettings)
{
    struct Case
    {
        double rate;
        int factor;
        double step;
    };
    // The factor changes at 50000 and 100000, with the limit itself belonging to the lower factor.
    // The step is one over the sub-samples in 50 ms: 44100 * 4 * 0.05 = 8820, and 100000 * 1 *
    // 0.05 = 5000. A step of 0.0 means that the row leaves the step unchecked.
    const Case cases[] = {{44100.0, 4, 1.0 / 8820.0},  {48000.0, 4, 1.0 / 9600.0},
                          {49999.0, 4, 0.0},           {50000.0, 2, 0.0},
                          {88200.0, 2, 1.0 / 8820.0},  {96000.0, 2, 1.0 / 9600.0},
                          {99999.0, 2, 0.0},           {100000.0, 1, 1.0 / 5000.0},
                          {176400.0, 1, 1.0 / 8820.0}, {192000.0, 1, 1.0 / 9600.0}};
    for (const auto& c : cases)
    {
        KolbrinDsp dsp(test::unusedOwner());
        const KolbrinDspProbe probe(dsp);
        dsp.prepare(c.rate, 256, 2, 2);

        EXPECT_EQ(dsp.latencySamples, 16);
        EXPECT_EQ(probe.oversamplingFactor(), c.factor) << c.rate;
        if (c.step != 0.0)
        {
            EXPECT_DOUBLE_EQ(probe.crossfadeStep(), c.step) << c.rate;
        }
        EXPECT_EQ(probe.mixSmoother().numStages, 1);
        // The mix is smoothed once per sample, not per sub-sample, so the rate enters without the
        // oversampling factor.
        EXPECT_EQ(probe.mixSmoother().coefficient, 1.0 - std::exp(-1.0 / (0.05 * c.rate)));
        EXPECT_EQ(probe.dryDelay().getLength(), 16);
        EXPECT_EQ(probe.upsamplerHistory().getLength(), 33);

        const auto expected = designLadder(0, 10, 0, c.rate, c.factor).sections;
        EXPECT_EQ(probe.targetSections(), expected);
        EXPECT_EQ(probe.oldSections(), expected);
        EXPECT_EQ(probe.newSections(), expected);
        EXPECT_TRUE(probe.targetPending());
        EXPECT_EQ(probe.crossfadePosition(), 1.0);
    }

    KolbrinDsp dsp(test::unusedOwner());
    dsp.prepare(48000.0, 256, 2, 2);
    // A number worked out separately from the formula above: 0.05 * 48000 = 2400 samples, and 1 -
    // exp(-1 / 2400) is about 4.1658e-4.
    EXPECT_NEAR(KolbrinDspProbe(dsp).mixSmoother().coefficient, 4.16580e-4, 1e-9);
}

TEST(KolbrinDspPrepare, StoresTheConfigurationAndSizesTheDelays)
{
    KolbrinDsp dsp(test::unusedOwner());
    const KolbrinDspProbe probe(dsp);

    dsp.prepare(48000.0, 512, 2, 1);
    EXPECT_EQ(dsp.sampleRate, 48000.0);
    EXPECT_EQ(dsp.maxBlockSize, 512);
    EXPECT_EQ(dsp.numInputs, 2);
    EXPECT_EQ(dsp.numOutputs, 1);
    // The delays get the smaller of the two channel counts, limited to maxChannels.
    EXPECT_EQ(probe.dryDelay().getNumChannels(), 1);
    EXPECT_EQ(probe.upsamplerHistory().getNumChannels(), 1);

    dsp.prepare(48000.0, 512, 0, 2);
    EXPECT_EQ(probe.dryDelay().getNumChannels(), 0);

    dsp.prepare(48000.0, 512, 12, 12);
    EXPECT_EQ(probe.dryDelay().getNumChannels(), KolbrinDsp::maxChannels);
}

TEST(KolbrinDspPrepare, SameConfigurationKeepsSwitchesButRestartsFromSilence)
{
    KolbrinDsp dsp(test::unusedOwner());
    const KolbrinDspProbe probe(dsp);
    dsp.prepare(48000.0, 512, 2, 2);
    dsp.setParameter(1, 5.0f);
    dsp.setParameter(0, 0.0f);

    Stereo audio(512);
    dsp.process(512, audio.pointers(), audio.pointers());
    // These two checks make sure that there is history to clear. With the power off, 512 samples
    // bring the mix down to about exp(-512 / 2400) = 0.81.
    ASSERT_FALSE(probe.statesSilent());
    ASSERT_LT(probe.mixSmoother().current, 1.0);
    const DelayBuffer* dryBefore = &probe.dryDelay();

    dsp.prepare(48000.0, 512, 2, 2);

    EXPECT_EQ(&probe.dryDelay(), dryBefore); // not reallocated
    EXPECT_EQ(probe.lowCutIndex(), 5);
    EXPECT_FALSE(probe.powerOn());
    const auto design = designLadder(5, 10, 0, 48000.0, 4).sections;
    EXPECT_EQ(probe.targetSections(), design);
    EXPECT_EQ(probe.oldSections(), design);
    EXPECT_EQ(probe.newSections(), design);
    EXPECT_TRUE(probe.statesSilent());
    // The mix jumps straight to the target of the kept power switch, so a restart with the power
    // off has no fade.
    EXPECT_EQ(probe.mixSmoother().current, 0.0);
    EXPECT_EQ(probe.crossfadePosition(), 1.0);
    EXPECT_TRUE(probe.targetPending());

    // The dry path restarts with 16 zeros.
    std::vector<double> out(32, 1.0);
    std::vector<double> in(32, 0.25);
    const double* inputs[] = {in.data(), in.data()};
    double* outputs[] = {out.data(), out.data()};
    dsp.processBypassed(32, inputs, outputs);
    for (int n = 0; n < 32; ++n)
        EXPECT_EQ(out[static_cast<size_t>(n)], n < 16 ? 0.0 : 0.25) << n;
}

TEST(KolbrinDspPrepare, AnyChangedValueResetsTheSwitches)
{
    struct Case
    {
        double rate;
        int block, inputs, outputs;
    };
    const Case changes[] = {{44100.0, 512, 2, 2},
                            {48000.0, 1024, 2, 2},
                            {48000.0, 512, 1, 2},
                            {48000.0, 512, 2, 1},
                            {std::nan(""), 512, 2, 2}};
    // The switches are moved away from their defaults before the second prepare, as a reset could
    // not be seen otherwise.
    for (const auto& c : changes)
    {
        KolbrinDsp dsp(test::unusedOwner());
        const KolbrinDspProbe probe(dsp);
        dsp.prepare(48000.0, 512, 2, 2);
        const DelayBuffer* dryBefore = &probe.dryDelay();
        dsp.setParameter(0, 0.0f);
        dsp.setParameter(1, 5.0f);
        dsp.setParameter(2, 2.0f);
        dsp.setParameter(3, 1.0f);

        dsp.prepare(c.rate, c.block, c.inputs, c.outputs);

        EXPECT_NE(&probe.dryDelay(), dryBefore);
        EXPECT_EQ(probe.dryDelay().getPrevious(), dryBefore);
        EXPECT_TRUE(probe.powerOn());
        EXPECT_EQ(probe.mixSmoother().current, 1.0);
        EXPECT_EQ(probe.lowCutIndex(), 0);
        EXPECT_EQ(probe.hiCutIndex(), 10);
        EXPECT_EQ(probe.impedanceIndex(), 0);
        EXPECT_EQ(dsp.latencySamples, 16);
        // Results computed from NaN would not compare equal even to themselves, so the sections
        // are compared for real rates only.
        if (!std::isnan(c.rate))
        {
            EXPECT_EQ(probe.targetSections(),
                      designLadder(0, 10, 0, c.rate, oversamplingFactorFor(c.rate)).sections);
        }
    }
}

TEST(KolbrinDspPrepare, NaNRateAlwaysCountsAsAChange)
{
    KolbrinDsp dsp(test::unusedOwner());
    const KolbrinDspProbe probe(dsp);
    dsp.prepare(std::nan(""), 512, 2, 2);
    dsp.setParameter(1, 5.0f);
    // The arguments are the same as before, but NaN is unequal to itself, so this counts as a new
    // configuration and the low cut falls back to 0.
    dsp.prepare(std::nan(""), 512, 2, 2);
    EXPECT_EQ(probe.lowCutIndex(), 0);
    EXPECT_EQ(probe.oversamplingFactor(), 1);

    // Processing with a meaningless rate is pointless but must be harmless.
    Stereo audio(64);
    dsp.process(64, audio.pointers(), audio.pointers());
}

} // namespace
} // namespace PMA
