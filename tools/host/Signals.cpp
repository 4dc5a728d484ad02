/*
 * Generates test tones as vectors of doubles and measures how strong one frequency is in a run of
 * samples. The generators compute each phase from the sample index instead of adding up steps, so
 * rounding errors do not accumulate over a long signal.
 */
#include "Signals.h"

#include <algorithm>
#include <cmath>

namespace PMA::Signals
{

namespace
{
constexpr double twoPi = 6.283185307179586;
}

std::vector<double> sine(double frequency, double amplitude, double sampleRate, int numSamples)
{
    std::vector<double> out(static_cast<size_t>(std::max(0, numSamples)));
    for (size_t n = 0; n < out.size(); ++n)
        out[n] = amplitude * std::sin(twoPi * frequency * static_cast<double>(n) / sampleRate);
    return out;
}

std::vector<double> logSweep(double startHz, double endHz, double amplitude, double sampleRate,
                             int numSamples)
{
    std::vector<double> out(static_cast<size_t>(std::max(0, numSamples)));
    const double duration = static_cast<double>(numSamples) / sampleRate;
    // The two frequencies must be positive and different: equal ones make this 0, and the phase
    // divides by it.
    const double rate = std::log(endHz / startHz);
    for (size_t n = 0; n < out.size(); ++n)
    {
        // The phase is the integral of startHz * exp(rate * t / duration).
        const double t = static_cast<double>(n) / sampleRate;
        const double phase = twoPi * startHz * duration / rate * (std::exp(rate * t / duration) - 1.0);
        out[n] = amplitude * std::sin(phase);
    }
    return out;
}

void fadeInOut(std::vector<double>& signal, int fadeSamples)
{
    // Capping at half the length keeps the fades from overlapping: 5 samples with a requested fade
    // of 10 get 2 at each end.
    const size_t fade = std::min(static_cast<size_t>(std::max(0, fadeSamples)), signal.size() / 2);
    for (size_t n = 0; n < fade; ++n)
    {
        const double gain =
            0.5 - 0.5 * std::cos(3.141592653589793 * static_cast<double>(n) / static_cast<double>(fade));
        signal[n] *= gain;
        signal[signal.size() - 1 - n] *= gain;
    }
}

double amplitudeAt(const double* samples, int numSamples, double frequency, double sampleRate)
{
    double inPhase = 0.0;
    double quadrature = 0.0;
    for (int n = 0; n < numSamples; ++n)
    {
        const double phase = twoPi * frequency * static_cast<double>(n) / sampleRate;
        inPhase += samples[n] * std::sin(phase);
        quadrature += samples[n] * std::cos(phase);
    }
    // Over whole periods a sine of amplitude A gives a hypot of A * numSamples / 2 whatever its
    // starting phase, hence the factor 2.
    return 2.0 * std::hypot(inPhase, quadrature) / static_cast<double>(std::max(1, numSamples));
}

double toDecibels(double gain)
{
    return 20.0 * std::log10(gain);
}

} // namespace PMA::Signals
