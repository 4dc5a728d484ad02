#pragma once

#include <juce_core/juce_core.h>

#include <cmath>
#include <limits>

namespace PMA
{

// Truncates toward zero; values no int can hold (including NaN) are clamped instead of being
// left to undefined behaviour.
inline int truncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr auto lowest = static_cast<double>(std::numeric_limits<int>::min());
    constexpr auto highest = static_cast<double>(std::numeric_limits<int>::max());
    return static_cast<int>(juce::jlimit(lowest, highest, value));
}

} // namespace PMA
