#include "KolbrinProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Prepares at 48 kHz with LowCut at "250 CPS", lets the design settle, re-prepares at
// `secondRate` and returns the response to a 300 Hz tone afterwards.
std::vector<float> renderAfterRePreparation(double secondRate)
{
    PMA::KolbrinProcessor processor;
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> buffer(2, 512);

    processor.prepareToPlay(48000.0, 512);
    processor.apvts.getParameter("LowCut")->setValueNotifyingHost(0.5f);
    for (int block = 0; block < 20; ++block)
    {
        buffer.clear();
        processor.processBlock(buffer, midi);
    }

    processor.prepareToPlay(secondRate, 512);

    std::vector<float> output;
    for (int block = 0; block < 20; ++block)
    {
        for (int i = 0; i < 512; ++i)
        {
            const auto t = static_cast<double>(block * 512 + i) / 48000.0;
            const auto x =
                static_cast<float>(0.5 * std::sin(2.0 * juce::MathConstants<double>::pi * 300.0 * t));
            buffer.setSample(0, i, x);
            buffer.setSample(1, i, x);
        }
        processor.processBlock(buffer, midi);
        output.insert(output.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + 512);
    }
    return output;
}
} // namespace

TEST(RateTolerance, ARateTheProcessorCountsAsUnchangedKeepsTheFilter)
{
    const auto sameRate = renderAfterRePreparation(48000.0);
    const auto oneUlpHigher = renderAfterRePreparation(std::nextafter(48000.0, 1.0e9));
    EXPECT_EQ(sameRate, oneUlpHigher);

    // A real change resets and restores the switches; after the crossfade the filter again
    // matches the parameters, so the tail of the render is the same.
    const auto changed = renderAfterRePreparation(48000.001);
    ASSERT_EQ(changed.size(), sameRate.size());
    double largestDifference = 0.0;
    for (size_t i = changed.size() - 2048; i < changed.size(); ++i)
        largestDifference =
            std::max(largestDifference, std::abs(static_cast<double>(changed[i] - sameRate[i])));
    EXPECT_LT(largestDifference, 1.0e-4);
}
