/*
 * Sets up a stereo plug-in whose parameter store has no undo manager, with a generic editor and an
 * empty parameter hook that a product class can override.
 */
#include "BaseProcessor.h"

#include "ApproximatelyEqual.h"
#include "BaseDsp.h"

namespace PMA
{

BaseProcessor::BaseProcessor()
    : juce::AudioProcessor(BusesProperties()
                               .withInput("Input", juce::AudioChannelSet::stereo(), true)
                               .withOutput("Output", juce::AudioChannelSet::stereo(), true)),
      apvts(*this, nullptr)
{
}

// Defaulted here, where BaseDsp is a complete type, because the header only forward-declares it
// and unique_ptr must be able to delete it.
BaseProcessor::~BaseProcessor() = default;

const juce::String BaseProcessor::getName() const
{
    return "Kolbrin";
}

juce::AudioProcessorEditor* BaseProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor(*this);
}

void BaseProcessor::onParameterChanged(int, float) {}

bool BaseProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    const auto input = layouts.getMainInputChannelSet();
    const auto output = layouts.getMainOutputChannelSet();

    if (input == juce::AudioChannelSet::disabled() || output == juce::AudioChannelSet::disabled())
        return false;
    if (input.size() > 2 || output.size() > 2)
        return false;
    // Mono to mono and stereo to stereo pass; mono to stereo does not.
    return input == output;
}

} // namespace PMA
