/*
 * Carries parameter values between the store and the signal processing. Registration fills the
 * tables by index; updateParameters, run before a block is processed, sends changed raw values to
 * dsp and then publishes its output values through the store's parameters.
 */
#include "BaseDsp.h"
#include "BaseProcessor.h"

namespace PMA
{

// Indices must run from 0 without gaps, because updateParameters reads entries 0 to numParams - 1
// through their pointers.
void BaseProcessor::addChoiceParameter(int index, const juce::String& id, const juce::StringArray& choices,
                                       int defaultIndex)
{
    // A duplicate ID is refused by the store; the tables then point at the earlier parameter.
    apvts.createAndAddParameter(
        std::make_unique<juce::AudioParameterChoice>(juce::ParameterID{id, 1}, id, choices, defaultIndex));

    rawParamValues[index] = apvts.getRawParameterValue(id);
    lastParamValues[index] = static_cast<float>(defaultIndex);
    paramIDs[index] = id;
    ++numParams;
}

void BaseProcessor::updateParameters()
{
    const bool force = forceParameterUpdate.load();

    for (int i = 0; i < numParams; ++i)
    {
        const float value = rawParamValues[i]->load();

        // Choices differ by whole positions, so a step from 3 to 4 is far above the threshold,
        // while an unchanged switch is skipped and costs no filter redesign.
        if (force || std::abs(lastParamValues[i] - value) >= 0.0001f)
        {
            lastParamValues[i] = value;
            dsp->setParameter(i, value);
            onParameterChanged(i, value);
        }
    }

    forceParameterUpdate = false;

    for (int i = 0; i < numOutputParams; ++i)
    {
        const auto value = static_cast<float>(dsp->getOutputParameterValue(i));

        if (auto* parameter = apvts.getParameter(outputParamIDs[i]))
        {
            parameter->beginChangeGesture();
            parameter->setValue(value);
            parameter->sendValueChangedMessageToListeners(value);
            parameter->endChangeGesture();
        }
    }
}

void BaseProcessor::setParameterValue(int index, float normalisedValue)
{
    if (index < 0 || index >= numParams)
        return;

    if (auto* parameter = apvts.getParameter(paramIDs[index]))
    {
        parameter->beginChangeGesture();
        // setValue does not notify listeners; the call after it carries the change to the store
        // and the host.
        parameter->setValue(normalisedValue);
        parameter->sendValueChangedMessageToListeners(normalisedValue);
        parameter->endChangeGesture();
    }
}

} // namespace PMA
