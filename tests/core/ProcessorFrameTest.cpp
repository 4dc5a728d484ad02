/*
 * Checks the processor before any audio runs: its fixed answers to the host, its buses, the
 * channel layouts it accepts and the order in which it is torn down. These tests use the product
 * processor with its own signal processing, except for the last one, which installs a probe. The
 * probe writes its findings through references to the test's locals, so they can still be read
 * after the processor has gone.
 */
#include "BaseDsp.h"
#include "KolbrinProcessor.h"

#include <gtest/gtest.h>

using juce::AudioChannelSet;

TEST(ProcessorFrame, AnswersTheHostsTrivialQuestions)
{
    PMA::KolbrinProcessor processor;
    EXPECT_EQ(processor.getName(), "Kolbrin");
    EXPECT_EQ(processor.getParameters().size(), 4);
    EXPECT_EQ(processor.getNumPrograms(), 4);
    EXPECT_EQ(processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE(processor.acceptsMidi());
    EXPECT_FALSE(processor.producesMidi());
    EXPECT_TRUE(processor.supportsDoublePrecisionProcessing());
    EXPECT_TRUE(processor.hasEditor());
    // The signal processing already knows its latency of 16 samples, as checked below, but the
    // processor reports 0 to the host until it is prepared.
    EXPECT_EQ(processor.getLatencySamples(), 0);
    // Zero marks a processor that has not been prepared yet.
    EXPECT_EQ(processor.lastSampleRate.load(), 0.0);
    EXPECT_TRUE(processor.ignoreNextProgramChange.load());
    EXPECT_FALSE(processor.forceParameterUpdate.load());
    EXPECT_EQ(processor.numParams, 4);
    EXPECT_EQ(processor.numPresets, 4);
    EXPECT_EQ(processor.getCurrentProgram(), 0);
    // The type of the state tree is also the root tag of the XML in saved sessions, so changing it
    // would affect how existing sessions load.
    EXPECT_EQ(processor.apvts.state.getType().toString(), "OK");
    ASSERT_NE(processor.dsp, nullptr);
    EXPECT_EQ(processor.dsp->latencySamples, 16);
}

TEST(ProcessorFrame, StartsWithStereoBusesNamedInputAndOutput)
{
    PMA::KolbrinProcessor processor;
    ASSERT_EQ(processor.getBusCount(true), 1);
    ASSERT_EQ(processor.getBusCount(false), 1);
    EXPECT_EQ(processor.getBus(true, 0)->getName(), "Input");
    EXPECT_EQ(processor.getBus(false, 0)->getName(), "Output");
    EXPECT_EQ(processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ(processor.getTotalNumOutputChannels(), 2);
}

TEST(ProcessorFrame, AcceptsOnlyMatchingLayoutsOfOneOrTwoChannels)
{
    struct Case
    {
        AudioChannelSet input, output;
        bool accepted;
    };
    // Two channels, but not left/right.
    const AudioChannelSet pair = AudioChannelSet::discreteChannels(2);
    // A matching channel count is not enough, as the last case shows: stereo and the discrete pair
    // both have two channels, but they are different sets and are refused together. Equal sets are
    // accepted only with one or two channels, which rules out both the disabled pair and 5.1.
    const Case cases[] = {
        {AudioChannelSet::mono(), AudioChannelSet::mono(), true},
        {AudioChannelSet::stereo(), AudioChannelSet::stereo(), true},
        {pair, pair, true},
        {AudioChannelSet::mono(), AudioChannelSet::stereo(), false},
        {AudioChannelSet::stereo(), AudioChannelSet::mono(), false},
        {AudioChannelSet::disabled(), AudioChannelSet::stereo(), false},
        {AudioChannelSet::stereo(), AudioChannelSet::disabled(), false},
        {AudioChannelSet::disabled(), AudioChannelSet::disabled(), false},
        {AudioChannelSet::create5point1(), AudioChannelSet::create5point1(), false},
        {AudioChannelSet::stereo(), pair, false},
    };

    PMA::KolbrinProcessor processor;
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add(c.input);
        layout.outputBuses.add(c.output);
        EXPECT_EQ(processor.isBusesLayoutSupported(layout), c.accepted)
            << c.input.getDescription() << " -> " << c.output.getDescription();
    }

    // A layout without any bus entries must be refused too, although there is no channel set in it
    // to inspect.
    juce::AudioProcessor::BusesLayout noBuses;
    EXPECT_FALSE(processor.isBusesLayoutSupported(noBuses));
}

namespace
{
// Records the moment it is destroyed relative to the processor's other members.
struct LifetimeDsp : PMA::BaseDsp
{
    LifetimeDsp(PMA::BaseProcessor& owner, int& deletionCount, bool& storeAliveAtDeletion)
        : PMA::BaseDsp(owner), deletions(deletionCount), storeAlive(storeAliveAtDeletion)
    {
    }
    ~LifetimeDsp() override
    {
        ++deletions;
        // This reads the parameter store through the owner while the owner is being destroyed,
        // which works only if the store outlives the signal processing. C++ destroys members in
        // reverse order of declaration, so reordering the processor's members can break this.
        storeAlive = processor->apvts.getParameter("Pow") != nullptr;
    }
    void prepare(double, int, int, int) override {}
    void setParameter(int, float) override {}
    void process(int, const float* const*, float* const*) override {}
    void process(int, const double* const*, double* const*) override {}
    void processBypassed(int, const float* const*, float* const*) override {}
    void processBypassed(int, const double* const*, double* const*) override {}

    // Both are references because the results have to outlive the object that records them.
    int& deletions;
    bool& storeAlive;
};
} // namespace

TEST(ProcessorFrame, DeletesTheSignalProcessingOnceBeforeTheParameters)
{
    int deletions = 0;
    // Starts false so that only a destructor that ran and found the parameter can make it true.
    bool storeAlive = false;
    {
        auto processor = std::make_unique<PMA::KolbrinProcessor>();
        // The assignment deletes the signal processing installed at construction; that one is no
        // LifetimeDsp, so the count stays at 0.
        processor->dsp = std::make_unique<LifetimeDsp>(*processor, deletions, storeAlive);
        // Deleting through the base pointer relies on the virtual destructor of
        // juce::AudioProcessor to reach the product's members.
        juce::AudioProcessor* asHostSees = processor.release();
        delete asHostSees;
    }
    EXPECT_EQ(deletions, 1);
    EXPECT_TRUE(storeAlive);
}
