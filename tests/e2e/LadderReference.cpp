#include "LadderReference.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>

namespace PMA::E2E
{

namespace
{
constexpr double pi = 3.141592653589793;

// The unit's component values by switch position, as its table lists them.
struct LowCutSwitch
{
    double c1; // F, each of the two series capacitors
    double l1; // H, the shunt inductor
};

struct HiCutSwitch
{
    double c2; // F, the shunt capacitor
    double l2; // H, each of the two series inductors
};

constexpr double impedanceOhms[] = {500.0, 600.0};

constexpr LowCutSwitch lowCutSwitch[] = {
    {1e-4, 15.6},    // "Off"
    {5.13e-6, 0.8},  // "50 CPS"
    {4.13e-6, 0.5},  // "80 CPS"
    {3.13e-6, 0.39}, // "100 CPS"
    {2.13e-6, 0.26}, // "150 CPS"
    {1.13e-6, 0.16}, // "250 CPS"
    {6.3e-7, 0.08},  // "500 CPS"
    {3.8e-7, 0.052}, // "750 CPS"
    {2.6e-7, 0.039}, // "1000 CPS"
    {1.9e-7, 0.026}, // "1500 CPS"
    {1.3e-7, 0.02},  // "2000 CPS"
};

constexpr HiCutSwitch hiCutSwitch[] = {
    {4e-7, 0.08},     // "1.5 KCS"
    {3.3e-7, 0.052},  // "2 KCS"
    {2.2e-7, 0.034},  // "3 KCS"
    {1.5e-7, 0.025},  // "4 KCS"
    {1.066e-7, 0.02}, // "5 KCS"
    {1e-7, 0.016},    // "6 KCS"
    {7.5e-8, 0.013},  // "8 KCS"
    {6.8e-8, 0.01},   // "10 KCS"
    {5e-8, 0.008},    // "12 KCS"
    {3.9e-8, 0.0065}, // "15 KCS"
    {7.7e-10, 0.001}, // "Off"
};

// Repeats the limits that the UpsamplerDesign tests fix. If those move, this must follow, or the
// expected levels are computed for the wrong rate.
int oversamplingFactor(double sampleRate)
{
    return sampleRate < 50000.0 ? 4 : (sampleRate < 100000.0 ? 2 : 1);
}
} // namespace

std::complex<double> analogResponse(const LadderSetting& setting, std::complex<double> s)
{
    using Complex = std::complex<double>;
    const double z = impedanceOhms[setting.impedance];
    const auto [c1, l1] = lowCutSwitch[setting.lowCut];
    const auto [c2, l2] = hiCutSwitch[setting.hiCut];

    // Admittances of the branches.
    const Complex source = 1.0 / z;
    const Complex load = 1.0 / z;
    const Complex seriesC1 = s * c1;
    const Complex shuntL1 = 1.0 / (s * l1);
    const Complex seriesL2 = 1.0 / (s * l2);
    const Complex shuntC2 = s * c2;

    // Nodes, from the source to the load:
    //   1  after the source resistance      (Z to the source, C1 on to node 2)
    //   2  between the two capacitors       (L1 to ground)
    //   3  between the second C1 and the first L2
    //   4  between the two inductors        (C2 to ground)
    //   5  the load                         (Z to ground)
    // A source of 1 V behind Z drives node 1 with a current of 1/Z (its Norton equivalent).
    Eigen::Matrix<Complex, 5, 5> admittance = Eigen::Matrix<Complex, 5, 5>::Zero();
    const auto connect = [&admittance](int a, int b, Complex y)
    {
        admittance(a, a) += y;
        admittance(b, b) += y;
        admittance(a, b) -= y;
        admittance(b, a) -= y;
    };
    const auto toGround = [&admittance](int a, Complex y) { admittance(a, a) += y; };

    toGround(0, source);
    connect(0, 1, seriesC1);
    toGround(1, shuntL1);
    connect(1, 2, seriesC1);
    connect(2, 3, seriesL2);
    toGround(3, shuntC2);
    connect(3, 4, seriesL2);
    toGround(4, load);

    Eigen::Matrix<Complex, 5, 1> injected = Eigen::Matrix<Complex, 5, 1>::Zero();
    injected(0) = source;
    const Eigen::Matrix<Complex, 5, 1> voltages = admittance.fullPivLu().solve(injected);

    // Source and load resistance over load resistance: the terminated ladder passes half.
    return (z + z) / z * voltages(4);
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
