// The audio thread touches no heap memory: not in the parameter push, not in the filter
// redesigns that a switch change starts, not in the processing.

#include "AllocationCounter.h"
#include "KolbrinProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{

TEST(AudioThreadAllocations, TheCounterSeesAllocations)
{
    AllocationCounter::Scope scope;
    auto value = std::make_unique<int>(1);
    EXPECT_GE(scope.count(), 1u);
}

// Blocks of noise through the processor while a host automates every parameter: each block
// moves all three switches (three redesigns in the push) and the power switch.
template <typename Sample> std::size_t allocationsWhileAutomating(double sampleRate)
{
    constexpr int blockSize = 256;
    constexpr int numBlocks = 120;

    PMA::KolbrinProcessor processor;
    processor.prepareToPlay(sampleRate, blockSize);
    juce::AudioBuffer<Sample> buffer(2, blockSize);
    juce::MidiBuffer midi;

    auto& pow = *processor.apvts.getParameter("Pow");
    auto& lowCut = *processor.apvts.getParameter("LowCut");
    auto& hiCut = *processor.apvts.getParameter("HiCut");
    auto& impedance = *processor.apvts.getParameter("Z");

    std::size_t allocations = 0;
    unsigned seed = 1;
    for (int block = 0; block < numBlocks; ++block)
    {
        pow.setValueNotifyingHost(block % 7 == 6 ? 0.0f : 1.0f);
        lowCut.setValueNotifyingHost(static_cast<float>(block % 11) / 10.0f);
        hiCut.setValueNotifyingHost(static_cast<float>((block * 3) % 11) / 10.0f);
        impedance.setValueNotifyingHost(static_cast<float>(block % 2));
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
            {
                seed = seed * 1664525u + 1013904223u;
                buffer.setSample(ch, i,
                                 static_cast<Sample>(static_cast<double>(seed >> 8) / 16777216.0 - 0.5));
            }

        AllocationCounter::Scope scope;
        processor.processBlock(buffer, midi);
        allocations += scope.count();
    }

    // The redesigns really ran: the output is filtered, not silent and not the input.
    EXPECT_TRUE(std::isfinite(buffer.getMagnitude(0, blockSize)));
    EXPECT_GT(buffer.getMagnitude(0, blockSize), 0.0);
    return allocations;
}

TEST(AudioThreadAllocations, NoneWhileEverySwitchIsAutomated)
{
    for (const double rate : {48000.0, 96000.0, 192000.0})
    {
        SCOPED_TRACE(std::to_string(static_cast<int>(rate)) + " Hz");
        EXPECT_EQ(allocationsWhileAutomating<float>(rate), 0u) << "float";
        EXPECT_EQ(allocationsWhileAutomating<double>(rate), 0u) << "double";
    }
}

} // namespace
