#include "BaseProcessor.h"

namespace PMA
{

int BaseProcessor::clampProgramIndex(int index) const
{
    if (index >= numPresets)
        index = numPresets - 1;
    return index < 0 ? 0 : index;
}

int BaseProcessor::getNumPrograms()
{
    return numPresets;
}

int BaseProcessor::getCurrentProgram()
{
    return currentPreset;
}

void BaseProcessor::setCurrentProgram(int index)
{
    // Hosts ask for a program while loading a project, right after restoring its state;
    // swallowing that first request keeps the restored values.
    if (ignoreNextProgramChange.exchange(false))
        return;

    if (numPresets <= 0)
        return;

    const int p = clampProgramIndex(index);
    currentPreset = p;

    const auto& preset = presets[p];
    for (int i = 0; i < preset.numValues && i < numParams; ++i)
    {
        if (auto* parameter = apvts.getParameter(paramIDs[i]))
        {
            parameter->setValue(preset.values[i]);
            parameter->sendValueChangedMessageToListeners(preset.values[i]);
        }
    }

    ignoreNextProgramChange = false;
}

const juce::String BaseProcessor::getProgramName(int index)
{
    if (numPresets <= 0)
        return {};
    return presets[clampProgramIndex(index)].name;
}

} // namespace PMA
