#pragma once

#include <complex>

namespace PMA::E2E
{

// The filter unit's response computed straight from its circuit, by nodal analysis of the
// ladder: source resistance Z, series C1, shunt L1, series C1, series L2, shunt C2, series L2,
// load Z. The plug-in reaches its response by another road (a transfer-function polynomial,
// its roots, sections, biquads), so agreement between the two is a real check.
struct LadderSetting
{
    int lowCut;    // 0 "Off" to 10 "2000 CPS"
    int hiCut;     // 0 "1.5 KCS" to 10 "Off"
    int impedance; // 0 "500 Ohm", 1 "600 Ohm"
};

// Load voltage over half the source voltage, so 1 in the passband.
std::complex<double> analogResponse(const LadderSetting& setting, std::complex<double> s);

// The bilinear transform at the oversampled rate, pre-warped at 2 kHz, maps the digital
// frequency f to the analog frequency k·tan(πf/fs); this is its constant k.
double bilinearConstant(double sampleRate);

// The level change in dB that the plug-in should show for a steady sine.
double expectedLevelChange(const LadderSetting& setting, double frequency, double sampleRate);

// The first sample of the digital impulse response: the analog response at s = k.
double expectedFirstImpulseSample(const LadderSetting& setting, double sampleRate);

} // namespace PMA::E2E
