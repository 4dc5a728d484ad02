#pragma once

#include "BiquadCoefficients.h"
#include "KolbrinParameterTable.h"
#include "PolynomialRoots.h"

#include <array>

namespace PMA
{

// One switch position per choice of its parameter.
constexpr int numLowCutPositions = KolbrinParameters::numPositions(KolbrinParameters::lowCut);
constexpr int numHiCutPositions = KolbrinParameters::numPositions(KolbrinParameters::hiCut);
constexpr int numImpedancePositions = KolbrinParameters::numPositions(KolbrinParameters::impedance);

// Component values of the unit by switch position, one value per position; the definitions
// check their counts against the choice lists.
extern const double impedanceOhms[];
extern const double lowCutCapacitance[];
extern const double lowCutInductance[];
extern const double hiCutCapacitance[];
extern const double hiCutInductance[];

// One analog second-order section (alpha2 s^2 + alpha1 s + alpha0) / (beta2 s^2 + beta1 s + beta0).
struct AnalogSection
{
    double alpha2 = 0.0, alpha1 = 0.0, alpha0 = 0.0;
    double beta2 = 0.0, beta1 = 0.0, beta0 = 0.0;
};

// Everything one design computes, kept together so it can be inspected.
struct LadderDesign
{
    std::array<double, 4> numerator{};   // ascending powers of s
    std::array<double, 7> denominator{}; // ascending powers of s
    double gain = 0.0;                   // overall gain of the analog cascade
    double sectionGain = 0.0;            // gain given to each section
    double warpConstant = 0.0;           // k of the pre-warped bilinear transform
    RootList zeros;                      // in section order: complex pairs, then real roots
    RootList poles;                      // in section order
    std::array<AnalogSection, numSectionsPerBank> analogSections{}; // before the bilinear map
    BiquadBank sections{};
};

// Designs the digital model of the passive ladder Z - C1 - L1 (shunt) - C1 - L2 - C2 (shunt) - L2 - Z
// at the oversampled rate sampleRate * oversamplingFactor. Positions outside the tables are
// clamped to them. Everything lives in the result: a design touches no heap memory, so it
// can run on the audio thread.
LadderDesign designLadder(int lowCutIndex, int hiCutIndex, int impedanceIndex, double sampleRate,
                          int oversamplingFactor) noexcept;

} // namespace PMA
