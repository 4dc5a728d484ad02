#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace PMA
{

// Floating-point comparison used wherever two sample rates are compared: equal when the
// difference is within the smallest normal number or within one epsilon of the larger
// magnitude. Infinities and NaNs compare exactly, so a NaN never equals anything.
template <typename Type> constexpr bool approximatelyEqual(Type a, Type b) noexcept
{
    if (!(std::isfinite(a) && std::isfinite(b)))
        return a == b;

    const auto difference = std::abs(a - b);
    return difference <= std::numeric_limits<Type>::min() ||
           difference <= std::numeric_limits<Type>::epsilon() * std::max(std::abs(a), std::abs(b));
}

} // namespace PMA
