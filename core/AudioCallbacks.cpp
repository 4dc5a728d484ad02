#include "ApproximatelyEqual.h"
#include "BaseDsp.h"
#include "BaseProcessor.h"

namespace PMA
{

void BaseProcessor::prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock)
{
    const auto numInputs = getTotalNumInputChannels();
    const auto numOutputs = getTotalNumOutputChannels();
    const auto previousRate = lastSampleRate.load();

    // The first preparation is the first call, whatever its rate. A stored rate of 0 does not
    // mean "never prepared": after a preparation at 0 Hz the signal processing still returns
    // its switches to the defaults on the next change, so that change must force the push.
    if (!wasPrepared.exchange(true))
    {
        // A host may ask for a program while it loads a project; the state it restored
        // just before must survive that request.
        ignoreNextProgramChange = true;
    }
    else if (!approximatelyEqual(sampleRate, previousRate) ||
             maximumExpectedSamplesPerBlock != lastBlockSize || numInputs != lastNumInputs ||
             numOutputs != lastNumOutputs)
    {
        // The signal processing returns its switches to the defaults on a changed
        // configuration; the next block restores them from the parameters.
        forceParameterUpdate = true;
    }

    lastSampleRate = sampleRate;
    lastBlockSize = maximumExpectedSamplesPerBlock;
    lastNumInputs = numInputs;
    lastNumOutputs = numOutputs;

    dsp->prepare(sampleRate, maximumExpectedSamplesPerBlock, numInputs, numOutputs);

    if (dsp->latencySamples != getLatencySamples())
        setLatencySamples(dsp->latencySamples);
}

template <typename Sample> void BaseProcessor::processAudio(juce::AudioBuffer<Sample>& buffer)
{
    ignoreNextProgramChange = false;
    updateParameters();

    auto* const* channels = buffer.getArrayOfWritePointers();
    dsp->process(buffer.getNumSamples(), channels, channels);
}

template <typename Sample>
void BaseProcessor::processBypassedAudio(juce::AudioBuffer<Sample>& buffer, juce::MidiBuffer& midi)
{
    // Before the first preparation there is no delay line to keep in step with, so JUCE's
    // own bypass passes the audio through.
    if (getLatencySamples() == 0)
    {
        juce::AudioProcessor::processBlockBypassed(buffer, midi);
        return;
    }

    auto* const* channels = buffer.getArrayOfWritePointers();
    dsp->processBypassed(buffer.getNumSamples(), channels, channels);
}

void BaseProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    processAudio(buffer);
}

void BaseProcessor::processBlock(juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    processAudio(buffer);
}

void BaseProcessor::processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    processBypassedAudio(buffer, midi);
}

void BaseProcessor::processBlockBypassed(juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi)
{
    processBypassedAudio(buffer, midi);
}

} // namespace PMA
