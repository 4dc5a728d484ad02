#pragma once

#include "KolbrinDsp.h"

namespace PMA
{

// The audio path written the plain way: one base-rate sample at a time, every channel, every
// sub-sample and both banks in turn, states in the member arrays. It shares preparation,
// parameters, design and bypass with KolbrinDsp and replaces only `process`, so the tests
// and the benchmark can hold the shipped kernels against it sample by sample.
class KolbrinDspReference : public KolbrinDsp
{
public:
    using KolbrinDsp::KolbrinDsp;

    void process(int numSamples, const float* const* inputs, float* const* outputs) override;
    void process(int numSamples, const double* const* inputs, double* const* outputs) override;

private:
    template <typename Sample>
    void processPerSample(int numSamples, const Sample* const* inputs, Sample* const* outputs) noexcept;
    template <typename Sample, int Factor, int FixedChannels>
    void processSamples(int numSamples, const Sample* const* inputs, Sample* const* outputs,
                        int runtimeChannels) noexcept;
    void tidyAllChannels() noexcept;
};

} // namespace PMA
