#pragma once

#include "KolbrinParameterTable.h"

#include <juce_core/juce_core.h>

namespace PMA
{

// The choice texts of the parameter table as JUCE string lists, built once per process on
// first use; every instance copies them into its parameters.
const juce::StringArray& powChoices();
const juce::StringArray& lowCutChoices();
const juce::StringArray& hiCutChoices();
const juce::StringArray& impedanceChoices();

const juce::StringArray& choicesOf(KolbrinParameters::Index index);

} // namespace PMA
