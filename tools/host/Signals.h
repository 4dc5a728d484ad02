#pragma once

#include <vector>

namespace PMA
{

// Test signals and the measurements made on a plug-in's output.
namespace Signals
{

std::vector<double> sine(double frequency, double amplitude, double sampleRate, int numSamples);

// A sine whose frequency rises exponentially from startHz to endHz over the whole length.
std::vector<double> logSweep(double startHz, double endHz, double amplitude, double sampleRate,
                             int numSamples);

// Raised-cosine fades at both ends, so that tones start and stop without clicks.
void fadeInOut(std::vector<double>& signal, int fadeSamples);

// Amplitude of the component at one frequency, from its correlation with a sine and a
// cosine. Exact for a steady sine when the span holds a whole number of its periods.
double amplitudeAt(const double* samples, int numSamples, double frequency, double sampleRate);

double toDecibels(double gain);

} // namespace Signals

} // namespace PMA
