/*
 * Computes the expected filter behaviour from component values, independently of the plug-in. A
 * setting picks the ladder's parts, analogResponse evaluates their transfer function, and the
 * bilinear constant links digital frequencies to analog ones. The level and first-sample functions
 * combine the two, and both must use the same oversampled rate.
 */
#include "LadderReference.h"

#include <algorithm>
#include <cmath>

namespace PMA::E2E
{

namespace
{
constexpr double pi = 3.141592653589793;

constexpr double impedanceOhms[] = {500.0, 600.0};
// The switch positions index these tables unchecked, so they must lie in 0 to 10. "Off" is not a
// bypass: it is a position with part values of its own, such as 1e-4 F and 15.6 H here.
constexpr double lowCutCapacitance[] = {1e-4,   5.13e-6, 4.13e-6, 3.13e-6, 2.13e-6, 1.13e-6,
                                        6.3e-7, 3.8e-7,  2.6e-7,  1.9e-7,  1.3e-7};
constexpr double lowCutInductance[] = {15.6, 0.8, 0.5, 0.39, 0.26, 0.16, 0.08, 0.052, 0.039, 0.026, 0.02};
constexpr double hiCutCapacitance[] = {4e-7,   3.3e-7, 2.2e-7, 1.5e-7, 1.066e-7, 1e-7,
                                       7.5e-8, 6.8e-8, 5e-8,   3.9e-8, 7.7e-10};
constexpr double hiCutInductance[] = {0.08,  0.052, 0.034, 0.025,  0.02, 0.016,
                                      0.013, 0.01,  0.008, 0.0065, 0.001};

// Repeats the limits that the UpsamplerDesign tests fix. If those move, this must follow, or the
// expected levels are computed for the wrong rate.
int oversamplingFactor(double sampleRate)
{
    return sampleRate < 50000.0 ? 4 : (sampleRate < 100000.0 ? 2 : 1);
}
} // namespace

std::complex<double> analogResponse(const LadderSetting& setting, std::complex<double> s)
{
    const double z = impedanceOhms[setting.impedance];
    const double c1 = lowCutCapacitance[setting.lowCut];
    const double l1 = lowCutInductance[setting.lowCut];
    const double c2 = hiCutCapacitance[setting.hiCut];
    const double l2 = hiCutInductance[setting.hiCut];

    const double numerator = z * c1 * c1 * l1;
    // Coefficients in ascending powers of s. The two C1 and the L1 give the numerator its s^3, so
    // the response is zero at DC.
    const double d[7] = {
        1.0,
        z * (2 * c1 + c2),
        2 * c1 * l1 + z * z * c1 * (c1 + c2) + (2 * c1 + c2) * l2,
        2 * z * c1 * (c1 + c2) * (l1 + l2),
        2 * c1 * l1 * l2 * (c1 + c2) + z * z * c1 * c1 * c2 * (l1 + l2) + c1 * c2 * l2 * l2,
        z * c1 * c1 * c2 * l2 * (2 * l1 + l2),
        c1 * c1 * c2 * l1 * l2 * l2,
    };
    std::complex<double> denominator = 0.0;
    for (int i = 6; i >= 0; --i)
        denominator = denominator * s + d[i];
    // Source and load resistance over load resistance: the terminated ladder passes half.
    return 2.0 * numerator * s * s * s / denominator;
}

double bilinearConstant(double sampleRate)
{
    const double fs = sampleRate * oversamplingFactor(sampleRate);
    // The cap keeps the argument of the tangent below pi/2 at very low rates. At 48 kHz fs is
    // 192000, f0 stays 2000 and k is about 383863, just under 2 * fs.
    const double f0 = std::min(0.995 * fs * 0.5, 2000.0);
    return 2.0 * pi * f0 / std::tan(f0 * pi / fs);
}

double expectedLevelChange(const LadderSetting& setting, double frequency, double sampleRate)
{
    const double fs = sampleRate * oversamplingFactor(sampleRate);
    // At 2 kHz the tangent cancels the one in k, leaving exactly 2 * pi * 2000. At 0 Hz the result
    // is minus infinity.
    const double analogFrequency = bilinearConstant(sampleRate) * std::tan(pi * frequency / fs);
    return 20.0 * std::log10(std::abs(analogResponse(setting, {0.0, analogFrequency})));
}

double expectedFirstImpulseSample(const LadderSetting& setting, double sampleRate)
{
    // The first sample is the transfer function at z^-1 = 0, where k * (1 - z^-1) / (1 + z^-1)
    // becomes k.
    return analogResponse(setting, bilinearConstant(sampleRate)).real();
}

} // namespace PMA::E2E
