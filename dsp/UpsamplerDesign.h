#pragma once

namespace PMA
{

constexpr int maxOversamplingFactor = 4;
constexpr int upsamplerTapsPerPhase = 33;

// Every phase of the interpolator delays by this many base-rate samples.
constexpr int upsamplerDelaySamples = 16;

using UpsamplerCoefficients = double[maxOversamplingFactor][upsamplerTapsPerPhase];

// The same taps tap by tap: element [j][p] is row p's tap j, rows from `factor` on are zero.
using UpsamplerTaps = double[upsamplerTapsPerPhase][maxOversamplingFactor];

// 4x below 50 kHz, 2x below 100 kHz, none from there on (and for a NaN rate).
int oversamplingFactorFor(double sampleRate) noexcept;

// Polyphase windowed-sinc interpolator for `factor` phases (1, 2 or 4): row p holds the taps
// h(j * factor + p) of a Dolph-Chebyshev windowed prototype with its cutoff at 95 % of the
// base-rate Nyquist frequency. Rows from `factor` on are left untouched.
void designUpsampler(int factor, UpsamplerCoefficients& coefficients) noexcept;

} // namespace PMA
