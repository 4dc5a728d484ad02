#include "LadderDesign.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace PMA
{

const double impedanceOhms[] = {500.0, 600.0};

// Position 0 ("Off") moves the low corner to a few hertz; the ladder keeps its full order.
const double lowCutCapacitance[] = {1e-4,   5.13e-6, 4.13e-6, 3.13e-6, 2.13e-6, 1.13e-6,
                                    6.3e-7, 3.8e-7,  2.6e-7,  1.9e-7,  1.3e-7};
const double lowCutInductance[] = {15.6, 0.8, 0.5, 0.39, 0.26, 0.16, 0.08, 0.052, 0.039, 0.026, 0.02};

// Position 10 ("Off") moves the high corner to some 80 kHz.
const double hiCutCapacitance[] = {4e-7,   3.3e-7, 2.2e-7, 1.5e-7, 1.066e-7, 1e-7,
                                   7.5e-8, 6.8e-8, 5e-8,   3.9e-8, 7.7e-10};
const double hiCutInductance[] = {0.08, 0.052, 0.034, 0.025, 0.02, 0.016, 0.013, 0.01, 0.008, 0.0065, 0.001};

// A switch has as many positions as its parameter has choices.
static_assert(std::size(impedanceOhms) == numImpedancePositions);
static_assert(std::size(lowCutCapacitance) == numLowCutPositions &&
              std::size(lowCutInductance) == numLowCutPositions);
static_assert(std::size(hiCutCapacitance) == numHiCutPositions &&
              std::size(hiCutInductance) == numHiCutPositions);

namespace
{

constexpr double pi = 3.141592653589793;
constexpr double twoPi = 6.283185307179586;
constexpr double maxWarpFrequency = 2000.0;

// With 11 positions, -3 becomes 0 and 14 becomes 10, so the table lookups stay in bounds.
int clampPosition(int position, int numPositions) noexcept
{
    return std::clamp(position, 0, numPositions - 1);
}

// Complex pairs first, in ascending magnitude, then the real roots. A complex root takes the
// root after it as its partner; a trailing unpaired one is taken alone.
RootList toSectionOrder(const RootList& sorted) noexcept
{
    RootList ordered;
    for (std::size_t i = 0; i < sorted.size(); ++i)
    {
        if (sorted[i].imag() == 0.0)
            continue;

        ordered.push_back(sorted[i]);
        if (i + 1 < sorted.size())
            ordered.push_back(sorted[++i]);
    }

    for (const auto& root : sorted)
        if (root.imag() == 0.0)
            ordered.push_back(root);

    return ordered;
}

// Second-order factor from roots i and i + 1, first-order from root i, else a constant.
void factorFromRoots(const RootList& roots, std::size_t i, double scale, double& c2, double& c1,
                     double& c0) noexcept
{
    if (i + 1 < roots.size())
    {
        const auto& r = roots[i];
        const auto& q = roots[i + 1];
        c2 = scale;
        c1 = -scale * (r.real() + q.real());
        c0 = scale * (r.real() * q.real() - r.imag() * q.imag());
    }
    else if (i < roots.size())
    {
        c2 = 0.0;
        c1 = scale;
        c0 = -scale * roots[i].real();
    }
    else
    {
        c2 = 0.0;
        c1 = 0.0;
        c0 = scale;
    }
}

BiquadCoefficients bilinear(const AnalogSection& s, double k) noexcept
{
    BiquadCoefficients c;
    const double k2 = k * k;

    if (s.alpha2 != 0.0 || s.beta2 != 0.0)
    {
        const double r = 1.0 / (s.beta2 * k2 + s.beta1 * k + s.beta0);
        c.b0 = (s.alpha2 * k2 + s.alpha1 * k + s.alpha0) * r;
        c.b1 = 2.0 * (s.alpha0 - s.alpha2 * k2) * r;
        c.b2 = (s.alpha2 * k2 - s.alpha1 * k + s.alpha0) * r;
        c.a1 = 2.0 * (s.beta0 - s.beta2 * k2) * r;
        c.a2 = (s.beta2 * k2 - s.beta1 * k + s.beta0) * r;
    }
    else if (s.alpha1 != 0.0 || s.beta1 != 0.0)
    {
        const double r = 1.0 / (s.beta1 * k + s.beta0);
        c.b0 = (s.alpha1 * k + s.alpha0) * r;
        c.b1 = (s.alpha0 - s.alpha1 * k) * r;
        c.a1 = (s.beta0 - s.beta1 * k) * r;
    }
    else
    {
        c.b0 = s.alpha0 * (1.0 / s.beta0);
    }
    return c;
}

} // namespace

LadderDesign designLadder(int lowCutIndex, int hiCutIndex, int impedanceIndex, double sampleRate,
                          int oversamplingFactor) noexcept
{
    const double z = impedanceOhms[clampPosition(impedanceIndex, numImpedancePositions)];
    const double c1 = lowCutCapacitance[clampPosition(lowCutIndex, numLowCutPositions)];
    const double l1 = lowCutInductance[clampPosition(lowCutIndex, numLowCutPositions)];
    const double c2 = hiCutCapacitance[clampPosition(hiCutIndex, numHiCutPositions)];
    const double l2 = hiCutInductance[clampPosition(hiCutIndex, numHiCutPositions)];

    LadderDesign design;
    auto& n = design.numerator;
    auto& d = design.denominator;

    n = {0.0, 0.0, 0.0, z * c1 * c1 * l1};
    d[0] = 1.0;
    d[1] = z * (2.0 * c1 + c2);
    d[2] = 2.0 * c1 * l1 + z * z * c1 * (c1 + c2) + (2.0 * c1 + c2) * l2;
    d[3] = 2.0 * z * c1 * (c1 + c2) * (l1 + l2);
    d[4] = 2.0 * c1 * l1 * l2 * (c1 + c2) + z * z * c1 * c1 * c2 * (l1 + l2) + c1 * c2 * l2 * l2;
    d[5] = z * c1 * c1 * c2 * l2 * (2.0 * l1 + l2);
    d[6] = c1 * c1 * c2 * l1 * l2 * l2;

    RootList zeros;
    RootList poles;
    const double numeratorScale = findPolynomialRoots(n.data(), n.size(), zeros);
    const double denominatorScale = findPolynomialRoots(d.data(), d.size(), poles);

    const std::size_t numSections = (std::max(zeros.size(), poles.size()) + 1) / 2;

    // Source and load halve the passband voltage; (Z + Z) / Z brings the passband back to 0 dB.
    design.gain = (denominatorScale / numeratorScale) * ((z + z) / z);

    sortRootsByMagnitude(zeros);
    sortRootsByMagnitude(poles);
    design.zeros = toSectionOrder(zeros);
    design.poles = toSectionOrder(poles);

    design.sectionGain = std::pow(design.gain, 1.0 / static_cast<double>(numSections));

    // Pre-warp at 2 kHz, so the digital response matches the analog one exactly there.
    const double fs = sampleRate * oversamplingFactor;
    const double f0 = std::min(0.995 * fs * 0.5, maxWarpFrequency);
    const double k = (twoPi * f0) / std::tan(f0 * pi / fs);
    design.warpConstant = k;

    const std::size_t numStored = std::min<std::size_t>(numSections, design.sections.size());
    for (std::size_t j = 0; j < numStored; ++j)
    {
        auto& s = design.analogSections[j];
        factorFromRoots(design.zeros, 2 * j, design.sectionGain, s.alpha2, s.alpha1, s.alpha0);
        factorFromRoots(design.poles, 2 * j, 1.0, s.beta2, s.beta1, s.beta0);
        design.sections[j] = bilinear(s, k);
    }

    return design;
}

} // namespace PMA
