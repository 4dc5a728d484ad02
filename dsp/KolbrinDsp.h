#pragma once

#include "BaseDsp.h"
#include "BiquadCoefficients.h"
#include "DelayBuffer.h"
#include "FilterKernel.h"
#include "Smoother.h"
#include "UpsamplerDesign.h"

#include <memory>

namespace PMA
{

// The passive LC-ladder filter: oversampled biquad cascade with click-free coefficient
// crossfades, a power fade to the latency-matched dry signal, and a bypass that keeps the
// same 16-sample delay.
class KolbrinDsp : public BaseDsp
{
public:
    static constexpr int maxChannels = 8;
    static constexpr int latency = upsamplerDelaySamples;

    explicit KolbrinDsp(BaseProcessor& owner);
    ~KolbrinDsp() override;

    void prepare(double newSampleRate, int newMaxBlockSize, int newNumInputs, int newNumOutputs) override;
    void setParameter(int index, float rawValue) override;

    void process(int numSamples, const float* const* inputs, float* const* outputs) override;
    void process(int numSamples, const double* const* inputs, double* const* outputs) override;
    void processBypassed(int numSamples, const float* const* inputs, float* const* outputs) override;
    void processBypassed(int numSamples, const double* const* inputs, double* const* outputs) override;

    // Redesigns the ladder for the given switch positions into the target bank, which the
    // audio path crossfades to. Allocates nothing: it runs on the audio thread.
    void designFilter(int newLowCutIndex, int newHiCutIndex, int newImpedanceIndex) noexcept;

    // The audio path runs the fastest kernel that the processor supports, chosen at
    // preparation. Both kernels give the same output bit for bit; tests and benchmarks use
    // this to run the baseline kernel on a machine that has AVX2.
    void restrictToBaselineKernel(bool baselineOnly) noexcept;
    bool usesAvx2Kernel() const noexcept { return kernel == &runFilterChunkAvx2; }

private:
    friend class KolbrinDspProbe;     // white-box access for the unit tests
    friend class KolbrinDspReference; // the per-sample loop that the kernels are checked against

    template <typename Sample>
    void processBlock(int numSamples, const Sample* const* inputs, Sample* const* outputs) noexcept;

    // With fixedFrames above 0, numFrames is that number, known when compiling.
    template <typename Sample, int fixedFrames>
    void processChunk(int offset, int numFrames, int numChannels, bool lastOfBlock, bool& pending,
                      const Sample* const* inputs, Sample* const* outputs) noexcept;
    void advanceWithoutChannels(int numFrames, bool& pending) noexcept;
    int findSwap(int numFrames) const noexcept;
    void chooseKernel() noexcept;

    template <typename Sample>
    void processBypassedBlock(int numSamples, const Sample* const* inputs, Sample* const* outputs) noexcept;

    void reconfigure(double newSampleRate, int newMaxBlockSize, int newNumInputs, int newNumOutputs);
    void restart() noexcept;
    void resetSwitches() noexcept;
    void swapBanks() noexcept;
    void swapSections() noexcept;
    void tidyMix() noexcept;
    int processedChannels() const noexcept;
    bool runsFilter() const noexcept;

    Smoother mixSmoother;
    // Switch positions: the parameters' defaults (resetSwitches) until the processor pushes.
    bool powerOn = false;
    int lowCutIndex = 0;
    int hiCutIndex = 0;
    int impedanceIndex = 0;

    int oversamplingFactor = 1;
    UpsamplerCoefficients upsamplerCoeffs{};
    UpsamplerTaps upsamplerTaps{}; // the same, tap by tap, for phases as vector lanes
    alignas(32) UpsamplerSplat upsamplerSplat{};
    std::unique_ptr<DelayBuffer> upsamplerHistory;
    std::unique_ptr<DelayBuffer> dryDelay;

    // Two transposed-direct-form-II state values per section and channel, the channels of one
    // value side by side so that a kernel loads neighbouring channels together.
    using BankState = double[numSectionsPerBank][2][maxChannels];

    BiquadBank oldSections{};
    BiquadBank newSections{};
    BiquadBank targetSections{};
    BankState oldState{};
    BankState newState{};

    double crossfadePosition = 1.0;
    double crossfadeStep = 0.0;
    bool targetPending = false;

    // Set when a reconfiguration ran out of memory: the next prepare tries again.
    bool reconfigurationFailed = false;

    // Whether the prepared rate gives a filter at all (see runsFilter).
    bool filterUsable = false;

    FilterKernel kernel = &runFilterChunkBaseline;
    bool baselineKernelOnly = false;
};

} // namespace PMA
