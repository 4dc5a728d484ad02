/*
 * Checks how setParameter turns switch values into stored positions and a pending filter design,
 * and what a new KolbrinDsp holds before prepare. The fixture prepares one stereo instance at 48
 * kHz, and the tests read the outcome through the probe. Since prepare itself leaves a design
 * pending, a test that wants to see whether a parameter causes one has to call settle first and
 * assert that nothing is pending.
 */
#include "KolbrinDspProbe.h"
#include "LadderDesign.h"
#include "TestOwner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace PMA
{
namespace
{

class KolbrinDspParameters : public ::testing::Test
{
protected:
    KolbrinDspParameters() { dsp.prepare(48000.0, 512, 2, 2); }

    // Runs silence until a pending design has been swapped in and its crossfade is over.
    void settle()
    {
        double left = 0.0, right = 0.0;
        double* channels[] = {&left, &right};
        // At 48 kHz and 4x a crossfade lasts 9600 sub-samples, which is 2400 samples. In the worst
        // case a running crossfade must end before the pending design is swapped in and fades for
        // another 2400, so 2 * 2400 + 1 = 4801 calls cover both.
        for (int n = 0; n < 4801; ++n)
            dsp.process(1, channels, channels);
    }

    KolbrinDsp dsp{test::unusedOwner()};
    KolbrinDspProbe probe{dsp};
};

TEST(KolbrinDspConstruction, StartsAtTheParameterDefaults)
{
    KolbrinDsp dsp(test::unusedOwner());
    const KolbrinDspProbe probe(dsp);
    EXPECT_EQ(dsp.latencySamples, 16);
    EXPECT_EQ(dsp.sampleRate, 0.0);
    EXPECT_EQ(dsp.processor, &test::unusedOwner());
    EXPECT_TRUE(probe.powerOn());
    EXPECT_EQ(probe.mixSmoother().target, 1.0);
    EXPECT_EQ(probe.lowCutIndex(), 0);
    EXPECT_EQ(probe.hiCutIndex(), 10);
    EXPECT_EQ(probe.impedanceIndex(), 0);
    // The probe dereferences the buffer pointers, so both buffers must exist, with no channels,
    // even before prepare.
    EXPECT_EQ(probe.dryDelay().getNumChannels(), 0);
    EXPECT_EQ(probe.upsamplerHistory().getNumChannels(), 0);

    for (int i = -2; i < 70; ++i)
    {
        EXPECT_EQ(dsp.getMeterValue(i), 0.0);
        EXPECT_EQ(dsp.getOutputParameterValue(i), 0.0);
    }
}

TEST_F(KolbrinDspParameters, PowerSwitchesAboveOneHalf)
{
    // The threshold itself still counts as off, and so does NaN.
    const std::pair<float, bool> cases[] = {{0.0f, false}, {0.5f, false},  {0.51f, true},
                                            {1.0f, true},  {-1.0f, false}, {std::nanf(""), false}};
    for (const auto& [value, on] : cases)
    {
        dsp.setParameter(0, value);
        EXPECT_EQ(probe.powerOn(), on) << value;
        EXPECT_EQ(probe.mixSmoother().target, on ? 1.0 : 0.0) << value;
    }
}

TEST_F(KolbrinDspParameters, PowerStartsNoRedesign)
{
    settle();
    ASSERT_FALSE(probe.targetPending());
    dsp.setParameter(0, 0.0f);
    EXPECT_FALSE(probe.targetPending());
}

TEST_F(KolbrinDspParameters, SwitchPositionsAreTruncatedAndDesigned)
{
    struct Case
    {
        int index;
        float value;
        int lowCut, hiCut, impedance;
    };
    const Case cases[] = {
        {1, 3.9f, 3, 10, 0},
        {2, 4.0f, 3, 4, 0},
        {3, 1.0f, 3, 4, 1},
        {1, 10.0f, 10, 4, 1},
        {2, 0.2f, 10, 0, 1},
        {3, 0.99f, 10, 0, 0},
        // Values outside the tables stay inside them.
        {1, 17.0f, 10, 0, 0},
        {2, -2.0f, 10, 0, 0},
        {3, std::nanf(""), 10, 0, 0},
        {1, std::numeric_limits<float>::infinity(), 10, 0, 0},
    };
    // One instance runs through the rows in order, so each row also expects the positions left by
    // the rows before it: the first row sets the low cut to 3, and the second keeps that 3 while
    // it moves hiCut to 4.
    for (const auto& c : cases)
    {
        settle();
        ASSERT_FALSE(probe.targetPending());

        dsp.setParameter(c.index, c.value);
        EXPECT_EQ(probe.lowCutIndex(), c.lowCut);
        EXPECT_EQ(probe.hiCutIndex(), c.hiCut);
        EXPECT_EQ(probe.impedanceIndex(), c.impedance);
        EXPECT_TRUE(probe.targetPending());

        const auto expected = designLadder(c.lowCut, c.hiCut, c.impedance, 48000.0, 4).sections;
        EXPECT_EQ(probe.targetSections(), expected) << c.index << " " << c.value;
    }
}

TEST_F(KolbrinDspParameters, UnknownIndicesChangeNothing)
{
    dsp.setParameter(1, 5.0f);
    settle();
    // This has to be a copy, since targetSections returns a reference that would follow later
    // changes.
    const auto target = probe.targetSections();

    for (int index : {-1, 4, 63, 1000})
    {
        dsp.setParameter(index, 1.0f);
        EXPECT_FALSE(probe.targetPending());
        EXPECT_EQ(probe.targetSections(), target);
        EXPECT_TRUE(probe.powerOn());
        EXPECT_EQ(probe.lowCutIndex(), 5);
        EXPECT_EQ(probe.hiCutIndex(), 10);
        EXPECT_EQ(probe.impedanceIndex(), 0);
    }
}

TEST_F(KolbrinDspParameters, SamePositionsDesignAgain)
{
    dsp.setParameter(2, 3.0f);
    settle();
    ASSERT_FALSE(probe.targetPending());

    dsp.setParameter(2, 3.0f);
    EXPECT_TRUE(probe.targetPending());
    dsp.designFilter(0, 10, 0);
    EXPECT_TRUE(probe.targetPending());
    EXPECT_EQ(probe.targetSections(), designLadder(0, 10, 0, 48000.0, 4).sections);
    EXPECT_EQ(probe.hiCutIndex(), 3); // designFilter does not move the switches
}

} // namespace
} // namespace PMA
