#pragma once

#include "BiquadCoefficients.h"

#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

namespace PMA::test
{

// Deterministic white noise in [-0.5, 0.5), the same on every platform.
inline std::vector<double> noise(std::size_t length, std::uint32_t seed = 1)
{
    std::vector<double> samples(length);
    std::uint32_t state = seed;
    for (auto& s : samples)
    {
        state = state * 1664525u + 1013904223u;
        s = static_cast<double>(state >> 8) / 16777216.0 - 0.5;
    }
    return samples;
}

// Frequency response of a bank of sections at `frequency` Hz for the sampling rate `fs`.
inline std::complex<double> response(const BiquadBank& bank, double frequency, double fs)
{
    const auto zInv = std::polar(1.0, -2.0 * 3.141592653589793 * frequency / fs);
    std::complex<double> h = 1.0;
    for (const auto& s : bank)
        h *= (s.b0 + zInv * (s.b1 + zInv * s.b2)) / (1.0 + zInv * (s.a1 + zInv * s.a2));
    return h;
}

inline double gainDb(const BiquadBank& bank, double frequency, double fs)
{
    return 20.0 * std::log10(std::abs(response(bank, frequency, fs)));
}

} // namespace PMA::test
