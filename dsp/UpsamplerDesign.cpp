/*
 * Picks an oversampling factor from the sample rate and computes the matching interpolator taps. A
 * windowed sinc is evaluated point by point and dealt out over the phases, one row per phase. The
 * cosine series of the window is prepared first, because both the taps and their normaliser use
 * it.
 */
#include "UpsamplerDesign.h"

#include <cmath>
#include <limits>

namespace PMA
{

namespace
{

constexpr double pi = 3.141592653589793;

// Chebyshev polynomial of the given degree, valid for x >= -1.
double chebyshev(int degree, double x) noexcept
{
    if (std::abs(x) <= 1.0)
        return std::cos(degree * std::acos(x));

    return std::cosh(degree * std::log(x + std::sqrt(x * x - 1.0)));
}

} // namespace

int oversamplingFactorFor(double sampleRate) noexcept
{
    if (sampleRate < 50000.0)
        return 4;
    if (sampleRate < 100000.0)
        return 2;
    return 1;
}

void designUpsampler(int factor, UpsamplerCoefficients& coefficients) noexcept
{
    if (factor < 1 || factor > maxOversamplingFactor)
        return;

    // For factor 4 this is 129 points with the centre at 64, which is tap 16 of phase 0.
    const int numPoints = upsamplerTapsPerPhase * factor - factor + 1; // 32 * factor + 1
    const int order = numPoints - 1;
    const int centre = order / 2;

    // At factor 1 the sinc is practically zero away from the centre, leaving a plain 16-sample
    // delay.
    const double cutoff = factor == 1 ? pi : 0.95 * pi / factor;
    const double gain = factor * cutoff / pi;

    // Side lobes 72 dB below the main lobe.
    const double rippleRatio = std::pow(10.0, 3.6);
    // Makes the Chebyshev polynomial of this order equal rippleRatio at x0.
    const double x0 = std::cosh(std::acosh(rippleRatio) / order);

    // The window's cosine series shares its Chebyshev terms between all taps.
    double chebyshevTerms[maxOversamplingFactor * 16 + 1] = {};
    double termSum = 0.0;
    for (int k = 1; k <= centre; ++k)
    {
        chebyshevTerms[k] = chebyshev(order, x0 * std::cos(k * pi / numPoints));
        termSum += chebyshevTerms[k];
    }
    const double windowNormaliser = 1.0 + (2.0 / rippleRatio) * termSum;

    for (int phase = 0; phase < factor; ++phase)
    {
        for (int tap = 0; tap < upsamplerTapsPerPhase; ++tap)
        {
            const int n = tap * factor + phase;
            const double offset = static_cast<double>(n - centre);

            const double a = offset * cutoff;
            const double sinc = std::abs(a) <= std::numeric_limits<double>::epsilon() ? 1.0 : std::sin(a) / a;

            double window = 0.0;
            // The rows have more slots than the prototype has points: at factor 4, n = 129 to 131
            // get zero taps.
            if (n <= order)
            {
                double series = 0.0;
                for (int k = 1; k <= centre; ++k)
                    series += chebyshevTerms[k] * std::cos(2.0 * pi * k * offset / numPoints);
                window = (1.0 + (2.0 / rippleRatio) * series) / windowNormaliser;
            }

            coefficients[phase][tap] = sinc * gain * window;
        }
    }
}

} // namespace PMA
