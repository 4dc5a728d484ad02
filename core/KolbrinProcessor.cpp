/*
 * Builds the concrete plug-in in its constructor: a KolbrinDsp, one choice parameter per row of
 * the KolbrinParameters table, and the factory presets. The base class then drives audio, programs
 * and state with what was filled in here. createPluginFilter gives the host a new instance.
 */
#include "KolbrinProcessor.h"

#include "KolbrinDsp.h"
#include "KolbrinEditor.h"
#include "KolbrinParameters.h"

namespace PMA
{

namespace
{
struct FactoryPreset
{
    const char* name;
    // setCurrentProgram applies these by index, so a change of the parameter order must reorder
    // the values in each row.
    float values[KolbrinParameters::count];
};

// Normalised values in parameter order Pow, LowCut, HiCut, Z.
constexpr FactoryPreset factoryPresets[] = {
    {"Default", {1.0f, 0.0f, 1.0f, 0.0f}},
    {"RemoveRumble", {1.0f, 0.1f, 1.0f, 0.0f}},
    {"Warmth", {1.0f, 0.0f, 0.8f, 0.0f}},
    {"Telephone", {1.0f, 0.9f, 0.0f, 0.0f}},
};
} // namespace

KolbrinProcessor::KolbrinProcessor()
{
    dsp = std::make_unique<KolbrinDsp>(*this);
    createParameters();
    // The store needs every parameter before it gets its state tree.
    apvts.state = juce::ValueTree(juce::Identifier("OK"));
    createFactoryPresets();
}

KolbrinProcessor::~KolbrinProcessor()
{
    // The signal processing goes before anything of the base.
    dsp.reset();
}

juce::AudioProcessorEditor* KolbrinProcessor::createEditor()
{
    // The caller takes ownership of the editor.
    return new KolbrinEditor(*this);
}

void KolbrinProcessor::createParameters()
{
    for (const auto& parameter : KolbrinParameters::table)
        addChoiceParameter(parameter.index, parameter.id, choicesOf(parameter.index),
                           parameter.defaultPosition);
}

void KolbrinProcessor::createFactoryPresets()
{
    for (const auto& factoryPreset : factoryPresets)
    {
        // The first row gets index 0, which matches the initial value of currentPreset.
        const int index = numPresets++;
        auto& preset = presets[index];
        preset.index = index;
        preset.name = factoryPreset.name;
        for (int i = 0; i < KolbrinParameters::count; ++i)
            preset.values[i] = factoryPreset.values[i];
        preset.numValues = KolbrinParameters::count;
    }
}

} // namespace PMA

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new PMA::KolbrinProcessor();
}
