/*
 * Supplies the choice texts of the four switches. A text's position in its list is the raw value
 * that reaches the signal processing, so reordering or inserting entries changes which filter
 * setting a stored value selects.
 */
#include "KolbrinParameters.h"

namespace PMA
{

// Built once per process on first use; every instance copies them into its parameters.
const juce::StringArray& powChoices()
{
    static const juce::StringArray choices{"Off", "On"};
    return choices;
}

const juce::StringArray& lowCutChoices()
{
    static const juce::StringArray choices{"Off",     "50 CPS",  "80 CPS",   "100 CPS",  "150 CPS", "250 CPS",
                                           "500 CPS", "750 CPS", "1000 CPS", "1500 CPS", "2000 CPS"};
    return choices;
}

const juce::StringArray& hiCutChoices()
{
    // "Off" is last here, at position 10, but first in the low-cut list.
    static const juce::StringArray choices{"1.5 KCS", "2 KCS",  "3 KCS",  "4 KCS",  "5 KCS", "6 KCS",
                                           "8 KCS",   "10 KCS", "12 KCS", "15 KCS", "Off"};
    return choices;
}

const juce::StringArray& impedanceChoices()
{
    static const juce::StringArray choices{"500 Ohm", "600 Ohm"};
    return choices;
}

} // namespace PMA
