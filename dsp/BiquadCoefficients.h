#pragma once

#include <array>

namespace PMA
{

// One second-order section (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2); a0 is 1.
struct BiquadCoefficients
{
    double b0 = 0.0;
    double b1 = 0.0;
    double a1 = 0.0;
    double b2 = 0.0;
    double a2 = 0.0;
};

constexpr int numSectionsPerBank = 3;

// Three sections in series, section 0 first.
using BiquadBank = std::array<BiquadCoefficients, numSectionsPerBank>;

} // namespace PMA
