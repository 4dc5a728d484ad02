#pragma once

#include <juce_core/juce_core.h>

namespace PMA
{

class BaseEditor;

// The preset text file for the editor's controls as they stand: the header naming the
// product, an empty line, then one line per knob, per toggle and per choice knob, every line
// ended by CR LF.
juce::String composePresetText(const BaseEditor& editor);

// A slider value as the preset text shows it: at most six significant digits, no trailing
// zeros, exponent form for very large and very small magnitudes (1e+06).
juce::String formatKnobValue(double value);

} // namespace PMA
