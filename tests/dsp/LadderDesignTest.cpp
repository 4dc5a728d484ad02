/*
 * Checks the ladder design against printed reference values, against the analog response rebuilt
 * from the design's own polynomials, and against properties that must hold for all 242 switch
 * combinations. Each test calls designLadder afresh, so no state is shared. The helpers evaluate
 * the ladder and its analog sections at s = j 2 pi f, while the digital sections are measured at
 * the oversampled rate, the sample rate times the factor. Switch positions go to designLadder as
 * LowCut, HiCut, impedance, but the pole layout test keys its sets by impedance first.
 */
#include "LadderDesign.h"

#include "Signals.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace PMA
{
namespace
{

// Values printed to seven significant digits: within one unit of the seventh.
void expectSignificant(double actual, double expected, const char* what)
{
    // The tolerance is relative: 3.8386291e5 may be off by about 0.38. An expected value of 0
    // would leave no tolerance at all, so callers compare zeros exactly.
    EXPECT_NEAR(actual, expected, std::abs(expected) * 1e-6) << what;
}

// Mind the argument order: a1 comes before b2.
void expectSection(const BiquadCoefficients& s, double b0, double b1, double a1, double b2, double a2)
{
    expectSignificant(s.b0, b0, "b0");
    // The middle section has zeros at z = 1 and z = -1, so its b1 must vanish exactly and not just
    // nearly.
    if (b1 == 0.0)
    {
        EXPECT_EQ(s.b1, 0.0);
    }
    else
        expectSignificant(s.b1, b1, "b1");
    expectSignificant(s.a1, a1, "a1");
    expectSignificant(s.b2, b2, "b2");
    expectSignificant(s.a2, a2, "a2");
}

// Analog response (Z + Z) / Z * N(jw) / D(jw) of a design.
std::complex<double> analogResponse(const LadderDesign& design, double frequency)
{
    const std::complex<double> s(0.0, 2.0 * 3.141592653589793 * frequency);
    auto evaluate = [&](const auto& c)
    {
        std::complex<double> value = 0.0;
        // Horner's scheme from the highest power down, with c[i] belonging to s^i; three
        // coefficients give (c[2] * s + c[1]) * s + c[0]. The test decrements the unsigned index
        // after comparing it, so the body still sees 0 and the loop ends without wrapping into it.
        for (std::size_t i = c.size(); i-- > 0;)
            value = value * s + c[i];
        return value;
    };
    return 2.0 * evaluate(design.numerator) / evaluate(design.denominator);
}

TEST(LadderDesign, DefaultsAt48kHz)
{
    const auto design = designLadder(0, 10, 0, 48000.0, 4);

    expectSignificant(design.warpConstant, 3.8386291e5, "k");
    expectSignificant(design.numerator[3], 7.8e-5, "N3");
    expectSignificant(design.denominator[6], 1.2012e-22, "d6");
    // The gain is twice the ratio of the leading coefficients: 2 * 7.8e-5 / 1.2012e-22 =
    // 1.2987e18.
    expectSignificant(design.gain, 1.2987013e18, "g");
    // The cube root of the gain, an equal share for each of the three sections.
    expectSignificant(design.sectionGain, 1.0910293e6, "B");

    ASSERT_EQ(design.poles.size(), 6u);
    const std::complex<double> expectedPoles[] = {{-8.012588, 16.009434}, {-8.012588, -16.009434},
                                                  {-2.5e5, 1.592138e6},   {-2.5e5, -1.592138e6},
                                                  {-20.00072, 0.0},       {-4.999960e5, 0.0}};
    for (std::size_t i = 0; i < 6; ++i)
    {
        expectSignificant(design.poles[i].real(), expectedPoles[i].real(), "pole real part");
        if (expectedPoles[i].imag() == 0.0)
        {
            // Real poles must have an imaginary part of exactly 0, since that is how the pole
            // layout test tells them from complex pairs.
            EXPECT_EQ(design.poles[i].imag(), 0.0);
        }
        else
            expectSignificant(design.poles[i].imag(), expectedPoles[i].imag(), "pole imaginary part");
    }

    // Single sections lie far from unity, and just their product has a sensible level: the three
    // b0 values multiply to about 0.5.
    expectSection(design.sections[0], 1.0909838e6, -2.1819676e6, -1.9999165, 1.0909838e6, 0.99991651);
    expectSection(design.sections[1], 0.14261163, 0.0, 1.6685837, -0.14261163, 0.86928708);
    expectSection(design.sections[2], 3.2155457e-6, 6.4310914e-6, -0.86850253, 3.2155457e-6, -0.13137958);

    // The tolerance is half a unit of the last decimal given.
    EXPECT_NEAR(test::gainDb(design.sections, 1000.0, 192000.0), -0.0005, 0.00005);
    EXPECT_NEAR(test::gainDb(design.sections, 2000.0, 192000.0), -0.0022, 0.00005);
}

TEST(LadderDesign, ThreeComplexPairsCase)
{
    const auto design = designLadder(9, 0, 0, 48000.0, 4);

    expectSignificant(design.gain, 3.90625e11, "g");
    expectSignificant(design.sectionGain, 7.3100444e3, "B");

    ASSERT_EQ(design.poles.size(), 6u);
    // One pole of each pair, the one with the positive imaginary part, in ascending magnitude:
    // about 4382, 8757 and 16810.
    const std::complex<double> expectedPairs[] = {
        {-2727.872, 3429.888}, {-681.1955, 8730.475}, {-12456.32, 11288.13}};
    for (std::size_t j = 0; j < 3; ++j)
    {
        expectSignificant(design.poles[2 * j].real(), expectedPairs[j].real(), "pair real part");
        expectSignificant(design.poles[2 * j].imag(), expectedPairs[j].imag(), "pair imaginary part");
        EXPECT_EQ(design.poles[2 * j + 1], std::conj(design.poles[2 * j]));
    }

    EXPECT_NEAR(test::gainDb(design.sections, 1000.0, 192000.0), -13.143, 0.0005);
    EXPECT_NEAR(test::gainDb(design.sections, 2000.0, 192000.0), -14.938, 0.0005);
}

TEST(LadderDesign, PrewarpingMatchesTheAnalogResponseAt2kHz)
{
    struct Case
    {
        int lowCut, hiCut, impedance;
        double rate;
        int factor;
    };
    // Each rate comes with the factor that brings it to 176.4 or 192 kHz.
    const Case cases[] = {{9, 0, 0, 48000.0, 4},   {0, 10, 0, 44100.0, 4}, {5, 3, 1, 96000.0, 2},
                          {10, 6, 1, 192000.0, 1}, {2, 9, 0, 88200.0, 2},  {10, 10, 0, 48000.0, 4},
                          {10, 10, 1, 96000.0, 2}, {9, 10, 0, 192000.0, 1}};
    for (const auto& c : cases)
    {
        const auto design = designLadder(c.lowCut, c.hiCut, c.impedance, c.rate, c.factor);
        const auto digital = test::response(design.sections, 2000.0, c.rate * c.factor);

        // The warp constant makes the bilinear map exact at 2 kHz, so the digital and analog
        // responses agree there down to rounding. Dividing the complex values checks level and
        // phase at once.
        EXPECT_LT(std::abs(digital / analogResponse(design, 2000.0) - 1.0), 1e-12)
            << c.lowCut << "/" << c.hiCut << "/" << c.impedance << " at " << c.rate;
    }

    // The unit's widest band-pass: 2000 CPS with HiCut off is 4 dB down at its corner.
    EXPECT_NEAR(test::gainDb(designLadder(10, 10, 0, 48000.0, 4).sections, 2000.0, 192000.0), -4.000384,
                1e-6);
}

// Product of the three analog sections at s = j 2 pi f, as the design hands them to the
// bilinear map.
std::complex<double> cascadeResponse(const LadderDesign& design, double frequency)
{
    const std::complex<double> s(0.0, 2.0 * 3.141592653589793 * frequency);
    std::complex<double> h = 1.0;
    for (const auto& a : design.analogSections)
        h *= ((a.alpha2 * s + a.alpha1) * s + a.alpha0) / ((a.beta2 * s + a.beta1) * s + a.beta0);
    return h;
}

double levelDb(std::complex<double> h)
{
    return 20.0 * std::log10(std::abs(h));
}

TEST(LadderDesign, AnalogCascadeEqualsTheLadderForEveryCombination)
{
    // Third-octave points from 20 Hz to 20 kHz. The poles span some five decades and the
    // denominator's coefficients some thirty; roots that are off anywhere show up as a level
    // or phase error somewhere in this range.
    std::vector<double> frequencies;
    // Ten steps per decade: band 0 is 20 Hz, band 10 is 200 Hz and band 30 is 20 kHz.
    for (int band = 0; band <= 30; ++band)
        frequencies.push_back(20.0 * std::pow(10.0, band / 10.0));

    for (int z = 0; z < numImpedancePositions; ++z)
        for (int lowCut = 0; lowCut < numLowCutPositions; ++lowCut)
            for (int hiCut = 0; hiCut < numHiCutPositions; ++hiCut)
            {
                const auto design = designLadder(lowCut, hiCut, z, 48000.0, 4);
                for (const double f : frequencies)
                {
                    const auto ladder = analogResponse(design, f);
                    // Deep in the stop band a tiny absolute difference becomes a large one in dB
                    // and phase, so such points are left out.
                    if (levelDb(ladder) <= -120.0)
                        continue;

                    const auto cascade = cascadeResponse(design, f);
                    EXPECT_NEAR(levelDb(cascade), levelDb(ladder), 1e-6)
                        << "LowCut " << lowCut << ", HiCut " << hiCut << ", Z " << z << " at " << f << " Hz";
                    // The angle of the ratio, not the difference of two angles: near +-pi the
                    // latter could jump by 2 pi although the responses agree.
                    EXPECT_NEAR(std::arg(cascade / ladder), 0.0, 1e-7)
                        << "LowCut " << lowCut << ", HiCut " << hiCut << ", Z " << z << " at " << f << " Hz";
                }
            }
}

TEST(LadderDesign, OversampledRateSetsTheWarpConstant)
{
    // 44.1 and 88.2 kHz both design at 176.4 kHz; 48, 96 and 192 kHz at 192 kHz.
    const double k176 = designLadder(0, 10, 0, 44100.0, 4).warpConstant;
    // Exact equality is possible because 44100 * 4 and 88200 * 2 are the same number, 176400.
    EXPECT_EQ(designLadder(0, 10, 0, 88200.0, 2).warpConstant, k176);

    const double k192 = designLadder(0, 10, 0, 48000.0, 4).warpConstant;
    EXPECT_EQ(designLadder(0, 10, 0, 96000.0, 2).warpConstant, k192);
    EXPECT_EQ(designLadder(0, 10, 0, 192000.0, 1).warpConstant, k192);

    const double pi = 3.141592653589793;
    // With w = 2 pi 2000, the map turns 2 kHz into k * tan(w / (2 * 176400)), and this k makes
    // that equal w. It comes to about 352651, a little below the 2 * 176400 = 352800 of a map
    // without prewarping.
    EXPECT_DOUBLE_EQ(k176, 2.0 * pi * 2000.0 / std::tan(2000.0 * pi / 176400.0));
}

TEST(LadderDesign, EveryCombinationSplitsIntoTheKnownPoleLayouts)
{
    // Combinations (Z, LowCut, HiCut) whose ladder has three complex pole pairs.
    std::set<std::tuple<int, int, int>> expected;
    auto addRange = [&](int z, int lowCut, int lastHiCut)
    {
        // The last position is included, so addRange(0, 10, 6) adds seven entries.
        for (int hiCut = 0; hiCut <= lastHiCut; ++hiCut)
            expected.insert({z, lowCut, hiCut});
    };
    addRange(0, 6, 0);
    addRange(0, 7, 1);
    addRange(0, 8, 3);
    addRange(0, 9, 4);
    addRange(0, 10, 6);
    addRange(1, 7, 0);
    addRange(1, 8, 1);
    addRange(1, 9, 2);
    addRange(1, 10, 3);
    // Guards the table itself: 1 + 2 + 4 + 5 + 7 for the first impedance and 1 + 2 + 3 + 4 for the
    // second. A mistyped or doubled range would show here first.
    ASSERT_EQ(expected.size(), 29u);

    std::set<std::tuple<int, int, int>> threePairs;
    int twoPairs = 0;
    for (int z = 0; z < numImpedancePositions; ++z)
        for (int lowCut = 0; lowCut < numLowCutPositions; ++lowCut)
            for (int hiCut = 0; hiCut < numHiCutPositions; ++hiCut)
            {
                const auto design = designLadder(lowCut, hiCut, z, 48000.0, 4);
                const auto& p = design.poles;
                ASSERT_EQ(p.size(), 6u);
                ASSERT_EQ(design.zeros.size(), 3u);

                // Complex pairs first, adjacent and conjugate, then the real poles.
                int numComplex = 0;
                // Steps pair by pair and stops at the first real pole. The bound is tested first,
                // so with three pairs p[6] is never read.
                while (numComplex < 6 && p[static_cast<size_t>(numComplex)].imag() != 0.0)
                {
                    EXPECT_EQ(p[static_cast<size_t>(numComplex) + 1],
                              std::conj(p[static_cast<size_t>(numComplex)]));
                    numComplex += 2;
                }
                for (int i = numComplex; i < 6; ++i)
                    EXPECT_EQ(p[static_cast<size_t>(i)].imag(), 0.0);

                // Pairs in ascending magnitude, real poles too.
                EXPECT_LE(std::norm(p[0]), std::norm(p[2]));
                // Two layouts are allowed: three complex pairs, or two pairs followed by two real
                // poles. Another count fails in the else branch. Comparing squared magnitudes
                // gives the same order as comparing magnitudes.
                if (numComplex == 6)
                {
                    EXPECT_LE(std::norm(p[2]), std::norm(p[4]));
                    threePairs.insert({z, lowCut, hiCut});
                }
                else
                {
                    EXPECT_EQ(numComplex, 4) << z << "/" << lowCut << "/" << hiCut;
                    EXPECT_LE(std::norm(p[4]), std::norm(p[5]));
                    ++twoPairs;
                }
            }

    // The remainder of the 2 * 11 * 11 = 242 combinations after the 29 with three pairs.
    EXPECT_EQ(twoPairs, 213);
    EXPECT_EQ(threePairs, expected);
}

TEST(LadderDesign, NoResponseAtDcAndNyquistForAnyCombination)
{
    for (int z = 0; z < numImpedancePositions; ++z)
        for (int lowCut = 0; lowCut < numLowCutPositions; ++lowCut)
            for (int hiCut = 0; hiCut < numHiCutPositions; ++hiCut)
            {
                const auto s = designLadder(lowCut, hiCut, z, 44100.0, 4).sections;

                // Double zero at z = 1, one zero at each of z = 1 and z = -1, double zero at z = -1.
                EXPECT_EQ(s[0].b2, s[0].b0);
                // Doubling is exact in floating point, so equality without tolerance is fair, and
                // it lets the sums below cancel to exactly 0.
                EXPECT_EQ(s[0].b1, -2.0 * s[0].b0);
                EXPECT_EQ(s[1].b1, 0.0);
                EXPECT_EQ(s[1].b2, -s[1].b0);
                EXPECT_EQ(s[2].b1, 2.0 * s[2].b0);
                EXPECT_EQ(s[2].b2, s[2].b0);

                double atDc = 1.0;
                double atNyquist = 1.0;
                for (const auto& section : s)
                {
                    // At DC z is 1, so the coefficients simply add up. The first section gives b0
                    // - 2 * b0 + b0 = 0 and the second b0 - b0 = 0. The denominators must not
                    // vanish, or the product would become NaN and fail the comparison.
                    atDc *= (section.b0 + section.b1 + section.b2) / (1.0 + section.a1 + section.a2);
                    // At Nyquist z is -1, which flips the sign of b1 and a1; here the second and
                    // third sections give the zeros.
                    atNyquist *= (section.b0 - section.b1 + section.b2) / (1.0 - section.a1 + section.a2);
                }
                EXPECT_EQ(atDc, 0.0);
                EXPECT_EQ(atNyquist, 0.0);
            }
}

TEST(LadderDesign, OutOfTablePositionsAreClamped)
{
    // Below the table goes to the first position and above it to the last: -3 becomes 0, 42
    // becomes 10 and impedance 7 becomes 1.
    const auto clamped = designLadder(-3, 42, 7, 48000.0, 4);
    const auto edge = designLadder(0, 10, 1, 48000.0, 4);
    for (std::size_t j = 0; j < 3; ++j)
    {
        EXPECT_EQ(clamped.sections[j].b0, edge.sections[j].b0);
        EXPECT_EQ(clamped.sections[j].a2, edge.sections[j].a2);
    }
}

} // namespace
} // namespace PMA
