#include "ProcessorFixture.h"

#include <cmath>

namespace
{
// Counts the processor's latency notifications, the event that JUCE's VST2 client turns
// into audioMasterIOChanged.
struct LatencyListener : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& details) override
    {
        // Other change details, such as a program change, arrive through the same callback and
        // must not be counted.
        if (details.latencyChanged)
            ++latencyChanges;
    }
    int latencyChanges = 0;
};
} // namespace

TEST(AudioCallbacks, FirstPreparationStoresTheConfigurationAndReportsTheLatencyOnce)
{
    RecordingProcessor p;
    LatencyListener listener;
    p.processor.addListener(&listener);

    // Cleared by hand so that the check after preparation proves prepareToPlay raised it.
    p.processor.ignoreNextProgramChange = false;
    p.processor.prepareToPlay(48000.0, 512);

    EXPECT_TRUE(p.processor.ignoreNextProgramChange.load());
    EXPECT_FALSE(p.processor.forceParameterUpdate.load());
    EXPECT_EQ(p.processor.lastSampleRate.load(), 48000.0);
    EXPECT_EQ(p.processor.lastBlockSize.load(), 512);
    EXPECT_EQ(p.processor.lastNumInputs.load(), 2);
    EXPECT_EQ(p.processor.lastNumOutputs.load(), 2);
    ASSERT_EQ(p.dsp->prepares.size(), 1u);
    EXPECT_EQ(p.dsp->prepares[0].sampleRate, 48000.0);
    EXPECT_EQ(p.dsp->prepares[0].maxBlockSize, 512);
    EXPECT_EQ(p.dsp->prepares[0].numInputs, 2);
    EXPECT_EQ(p.dsp->prepares[0].numOutputs, 2);
    EXPECT_EQ(p.processor.getLatencySamples(), 16);
    EXPECT_EQ(listener.latencyChanges, 1);

    // An identical second preparation still reaches the DSP, but the latency stays at 16, so no
    // further notification may follow.
    p.processor.prepareToPlay(48000.0, 512);
    EXPECT_FALSE(p.processor.forceParameterUpdate.load());
    EXPECT_EQ(listener.latencyChanges, 1);
    EXPECT_EQ(p.dsp->prepares.size(), 2u);

    // The listener is destroyed before the processor, which holds only a raw pointer to it, so it
    // has to be detached here.
    p.processor.removeListener(&listener);
}

TEST(AudioCallbacks, AChangedConfigurationForcesAFullPush)
{
    struct Case
    {
        const char* what;
        double rate;
        int block;
        bool mono;
        bool forces;
    };
    // The rate comparison has a tolerance: one ulp at 48000 is about 7e-12 Hz and counts as equal,
    // while 0.001 Hz counts as a change. NaN compares false with everything, so it must come out
    // as a change too.
    const Case cases[] = {
        {"same configuration", 48000.0, 512, false, false},
        {"block size", 48000.0, 1024, false, true},
        {"channel counts", 48000.0, 512, true, true},
        {"sample rate", 44100.0, 512, false, true},
        {"rate one ulp higher", std::nextafter(48000.0, 1.0e9), 512, false, false},
        {"rate 0.001 Hz higher", 48000.001, 512, false, true},
        {"NaN rate", std::nan(""), 512, false, true},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        RecordingProcessor p;
        p.processor.prepareToPlay(48000.0, 512);
        // Ends the first preparation's state, so that the pushes recorded later stem from the
        // second preparation alone.
        p.processBlock();
        p.dsp->pushes.clear();

        if (c.mono)
        {
            juce::AudioProcessor::BusesLayout mono;
            mono.inputBuses.add(juce::AudioChannelSet::mono());
            mono.outputBuses.add(juce::AudioChannelSet::mono());
            ASSERT_TRUE(p.processor.setBusesLayout(mono));
        }
        p.processor.prepareToPlay(c.rate, c.block);
        EXPECT_EQ(p.processor.forceParameterUpdate.load(), c.forces);

        p.processBlock(64, c.mono ? 1 : 2);
        if (c.forces)
        {
            // All four parameters in index order at their current values, though none was touched
            // since the last block.
            const std::vector<std::pair<int, float>> all = {{0, 1.0f}, {1, 0.0f}, {2, 10.0f}, {3, 0.0f}};
            EXPECT_EQ(p.dsp->pushes, all);
        }
        else
        {
            EXPECT_TRUE(p.dsp->pushes.empty());
        }
        EXPECT_FALSE(p.processor.forceParameterUpdate.load());

        // The forced push happens once; a further block with unchanged parameters sends nothing.
        p.dsp->pushes.clear();
        p.processBlock(64, c.mono ? 1 : 2);
        EXPECT_TRUE(p.dsp->pushes.empty());
    }
}

TEST(AudioCallbacks, APreparationAtZeroHertzIsTheFirstPreparation)
{
    RecordingProcessor p;
    p.processor.prepareToPlay(0.0, 512);
    EXPECT_TRUE(p.processor.ignoreNextProgramChange.load());
    EXPECT_FALSE(p.processor.forceParameterUpdate.load());
    p.processBlock();
    p.parameter("LowCut").setValueNotifyingHost(0.9f);
    p.processBlock();
    // The list was not cleared before, so this also shows that the first block pushed nothing. The
    // normalised 0.9 arrives as the plain value 9.0.
    ASSERT_EQ(p.dsp->pushes, (std::vector<std::pair<int, float>>{{1, 9.0f}}));
    p.dsp->pushes.clear();

    // The real rate is a change like any other: everything is sent again, and the program
    // request guard of the first preparation does not come back.
    p.processor.prepareToPlay(48000.0, 512);
    EXPECT_TRUE(p.processor.forceParameterUpdate.load());
    EXPECT_FALSE(p.processor.ignoreNextProgramChange.load());
    p.processBlock();
    EXPECT_EQ(p.dsp->pushes,
              (std::vector<std::pair<int, float>>{{0, 1.0f}, {1, 9.0f}, {2, 10.0f}, {3, 0.0f}}));
}

TEST(AudioCallbacks, OnlyProcessedBlocksEndTheProgramRequestGuard)
{
    RecordingProcessor p;
    p.processor.prepareToPlay(48000.0, 512);
    p.processBypassedBlock();
    EXPECT_TRUE(p.processor.ignoreNextProgramChange.load());
    p.processBlock();
    EXPECT_FALSE(p.processor.ignoreNextProgramChange.load());

    juce::AudioBuffer<double> doubles(2, 32);
    doubles.clear();
    juce::MidiBuffer midi;
    // Raised again by hand, since the float block already dropped it; the double overload must
    // drop it as well.
    p.processor.ignoreNextProgramChange = true;
    p.processor.processBlock(doubles, midi);
    EXPECT_FALSE(p.processor.ignoreNextProgramChange.load());
}

TEST(AudioCallbacks, HandsEveryBlockOnWhateverItsSize)
{
    RecordingProcessor p;
    p.processor.prepareToPlay(48000.0, 512);
    // An empty block and one larger than the prepared 512 are both passed on whole, neither
    // skipped nor split.
    for (int n : {0, 1, 512, 4096})
        p.processBlock(n);
    EXPECT_EQ(p.dsp->processed, (std::vector<int>{0, 1, 512, 4096}));

    p.processBypassedBlock(100);
    EXPECT_EQ(p.dsp->bypassed, (std::vector<int>{100}));
}

TEST(AudioCallbacks, BypassedBlocksPushNoParameters)
{
    RecordingProcessor p;
    p.processor.prepareToPlay(48000.0, 512);
    p.parameter("LowCut").setValueNotifyingHost(0.5f);
    p.processBypassedBlock();
    EXPECT_TRUE(p.dsp->pushes.empty());
    // The change made before the bypassed block stays pending and is delivered here, 0.5 becoming
    // 5.0.
    p.processBlock();
    EXPECT_EQ(p.dsp->pushes, (std::vector<std::pair<int, float>>{{1, 5.0f}}));
}

TEST(AudioCallbacks, BypassBeforeAnyPreparationLeavesTheAudioAlone)
{
    RecordingProcessor p;
    juce::AudioBuffer<float> buffer(2, 8);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 8; ++i)
            buffer.setSample(ch, i, static_cast<float>(ch * 10 + i + 1));
    juce::MidiBuffer midi;
    p.processor.processBlockBypassed(buffer, midi);

    EXPECT_TRUE(p.dsp->bypassed.empty());
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(buffer.getSample(ch, i), static_cast<float>(ch * 10 + i + 1));
}
