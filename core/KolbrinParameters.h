#pragma once

#include "KolbrinParameterTable.h"

#include <juce_core/juce_core.h>

namespace PMA
{

// The choice texts of one parameter of the table as a JUCE string list.
const juce::StringArray& choicesOf(KolbrinParameters::Index index);

} // namespace PMA
