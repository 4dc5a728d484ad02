#pragma once

#include <juce_core/juce_core.h>

namespace PMA
{

// Parameter indices; the host, the presets, the signal processing and the editor all
// address parameters by these.
enum KolbrinParameterIndex
{
    powIndex = 0,
    lowCutIndex = 1,
    hiCutIndex = 2,
    impedanceIndex = 3
};

const juce::StringArray& powChoices();
const juce::StringArray& lowCutChoices();
const juce::StringArray& hiCutChoices();
const juce::StringArray& impedanceChoices();

} // namespace PMA
