/*
 * Checks the choice of oversampling factor and the FIR coefficients designed for it. The table
 * rows are the phases of one prototype lowpass: its tap n, from 0 to 32 * factor, sits at c[n %
 * factor][n / factor]. The tests examine the rows singly, then reassemble the prototype to measure
 * its frequency response.
 */
#include "UpsamplerDesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <utility>

namespace PMA
{
namespace
{

TEST(UpsamplerDesign, FactorByRate)
{
    // Each limit belongs to the range above it: 49999 gives 4, but 50000 already gives 2. NaN is
    // not less than any limit and must end at 1.
    const std::pair<double, int> cases[] = {{44100.0, 4},  {48000.0, 4},  {49999.0, 4},     {50000.0, 2},
                                            {88200.0, 2},  {96000.0, 2},  {99999.0, 2},     {100000.0, 1},
                                            {176400.0, 1}, {192000.0, 1}, {std::nan(""), 1}};
    for (const auto& [rate, factor] : cases)
        EXPECT_EQ(oversamplingFactorFor(rate), factor) << rate;
}

TEST(UpsamplerDesign, SingleRateIsAUnitImpulseAtTheCentreTap)
{
    UpsamplerCoefficients c{};
    designUpsampler(1, c);
    // A lone 1 at tap 16 passes the signal unchanged, 16 samples late.
    EXPECT_EQ(c[0][16], 1.0);
    for (int j = 0; j < upsamplerTapsPerPhase; ++j)
        if (j != 16)
        {
            EXPECT_LT(std::abs(c[0][j]), 1e-16) << j;
        }
}

TEST(UpsamplerDesign, PolyphaseRows)
{
    for (int factor : {2, 4})
    {
        UpsamplerCoefficients c{};
        // A marker value in every tap shows later which rows the design wrote.
        for (auto& row : c)
            for (auto& tap : row)
                tap = 123.0;
        designUpsampler(factor, c);

        // An ideal lowpass with gain `factor` and cutoff 0.95 * pi / factor has the centre value
        // factor * 0.95 / factor = 0.95, whatever the factor.
        EXPECT_DOUBLE_EQ(c[0][16], 0.95) << factor;
        for (int p = 0; p < factor; ++p)
        {
            // Each phase needs unity gain by itself; otherwise a constant input would come out
            // with a ripple from phase to phase.
            double dcGain = 0.0;
            for (double tap : c[p])
                dcGain += tap;
            EXPECT_NEAR(dcGain, 1.0, 2e-4) << "factor " << factor << " phase " << p;
            if (p >= 1)
            {
                // For factor 4 the prototype ends at n = 128, which is row 0, tap 32. The last tap
                // of the other rows lies beyond it.
                EXPECT_EQ(c[p][upsamplerTapsPerPhase - 1], 0.0) << "factor " << factor << " phase " << p;
            }
        }

        // The prototype is symmetric about its centre 16 * factor.
        for (int n = 0; n <= 32 * factor; ++n)
        {
            // For factor 4, n = 5 mirrors to m = 123, so c[1][1] is compared with c[3][30].
            const int m = 32 * factor - n;
            EXPECT_NEAR(c[n % factor][n / factor], c[m % factor][m / factor], 1e-15);
        }

        // Rows that the factor does not use keep what they held.
        for (int p = factor; p < maxOversamplingFactor; ++p)
            EXPECT_EQ(c[p][0], 123.0);
    }
}

TEST(UpsamplerDesign, PrototypeResponse)
{
    // Flat passband, half amplitude at the cutoff (95 % of the base-rate Nyquist frequency)
    // and the images of the base-rate spectrum more than 80 dB down.
    const double pi = 3.141592653589793;
    for (int factor : {2, 4})
    {
        UpsamplerCoefficients c{};
        designUpsampler(factor, c);
        auto gainAt = [&](double omega)
        {
            std::complex<double> h = 0.0;
            for (int n = 0; n <= 32 * factor; ++n)
                h += c[n % factor][n / factor] * std::polar(1.0, -omega * n);
            // Each row sums to about 1, so the whole prototype sums to about `factor`; dividing
            // makes the passband gain 1.
            return std::abs(h) / factor;
        };

        for (double omega = 0.0; omega < 0.8 * pi / factor; omega += 0.01)
            EXPECT_NEAR(gainAt(omega), 1.0, 2e-3) << "factor " << factor << " omega " << omega;
        EXPECT_NEAR(gainAt(0.95 * pi / factor), 0.5, 0.01) << factor;
        // The image of a tone at 0.85 of the base-rate Nyquist frequency lies at 2 - 0.85 = 1.15
        // times it. The step is fine enough to sample each stopband lobe many times.
        for (double omega = 1.15 * pi / factor; omega <= pi; omega += 0.002)
            EXPECT_LT(gainAt(omega), 1e-4) << "factor " << factor << " omega " << omega;
    }
}

} // namespace
} // namespace PMA
