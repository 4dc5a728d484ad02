/*
 * Connects the host's callbacks to a BaseDsp that the product class creates. prepareToPlay passes
 * on rate, block size and channel counts; each normal block then runs updateParameters and has dsp
 * process the buffer in place. Program changes and restored state both go through apvts. Atomic
 * members carry flags and settings between the threads a host may call from, and the parameter
 * index ties together paramIDs, rawParamValues and the preset values.
 */
#pragma once

#include "Preset.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

namespace PMA
{

class BaseDsp;

// The product-independent half of the plug-in: buses, parameter tables and store, factory
// presets, state block, and the hand-off of every block to the signal processing. Product
// classes supply the parameters, the presets and the editor through the virtual hooks.
class BaseProcessor : public juce::AudioProcessor
{
public:
    static constexpr int maxParams = 64;
    static constexpr int maxOutputParams = 64;
    static constexpr int maxPresets = 32;

    BaseProcessor();
    ~BaseProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}

    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlock(juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;
    // Bypassed blocks skip updateParameters and leave ignoreNextProgramChange as it is; when a
    // latency is reported they go through dsp->processBypassed.
    void processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed(juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;

    bool supportsDoublePrecisionProcessing() const override { return true; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int, const juce::String&) override {}

    void getStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    // The product's constructor calls this, because a virtual call from the base constructor would
    // not reach the override.
    virtual void createParameters() = 0;
    virtual void onParameterChanged(int index, float rawValue);
    virtual void createFactoryPresets() {}
    virtual void setParameterValue(int index, float normalisedValue);

    void addChoiceParameter(int index, const juce::String& id, const juce::StringArray& choices,
                            int defaultIndex);
    void updateParameters();

    // Swallows one program request: set at the start and by the first prepareToPlay, cleared by
    // that request or by the next block through processAudio.
    std::atomic<bool> ignoreNextProgramChange{true};
    std::atomic<bool> forceParameterUpdate{false};

    juce::String outputParamIDs[maxOutputParams];
    int numOutputParams = 0;

    std::atomic<float>* rawParamValues[maxParams] = {};
    float lastParamValues[maxParams] = {};
    int numParams = 0;

    Preset presets[maxPresets];
    int numPresets = 0;
    // Hosts set the program on one thread and ask for it on another.
    std::atomic<int> currentPreset{0};

    // Declared before apvts, so it would be destroyed after it; the product's destructor resets it
    // earlier, while the whole base still exists.
    std::unique_ptr<BaseDsp> dsp;
    juce::AudioProcessorValueTreeState apvts;
    juce::String paramIDs[maxParams];

    std::atomic<double> lastSampleRate{0.0};
    std::atomic<int> lastBlockSize{0};
    std::atomic<int> lastNumInputs{0};
    std::atomic<int> lastNumOutputs{0};

private:
    std::atomic<bool> wasPrepared{false};

    // With 4 presets, 9 gives 3 and -2 gives 0. With none the result is 0, so callers check
    // numPresets first.
    int clampProgramIndex(int index) const;
    template <typename Sample> void processAudio(juce::AudioBuffer<Sample>& buffer);
    template <typename Sample>
    void processBypassedAudio(juce::AudioBuffer<Sample>& buffer, juce::MidiBuffer& midi);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BaseProcessor)
};

} // namespace PMA
