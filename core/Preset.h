#pragma once

#include <juce_core/juce_core.h>

namespace PMA
{

// One factory preset: normalised values (0 to 1) in parameter-index order.
struct Preset
{
    static constexpr int maxValues = 64;

    int index = 0;
    juce::String name;
    float values[maxValues] = {};
    int numValues = 0;
};

} // namespace PMA
