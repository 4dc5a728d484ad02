#include "KolbrinDsp.h"

#include "ApproximatelyEqual.h"
#include "KolbrinParameterTable.h"
#include "LadderDesign.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace PMA
{

namespace
{

constexpr int defaultLowCut = KolbrinParameters::defaultPosition(KolbrinParameters::lowCut);
constexpr int defaultHiCut = KolbrinParameters::defaultPosition(KolbrinParameters::hiCut);
constexpr int defaultImpedance = KolbrinParameters::defaultPosition(KolbrinParameters::impedance);
constexpr bool defaultPowerOn = KolbrinParameters::defaultPosition(KolbrinParameters::pow) == 1;
constexpr double fadeSeconds = 0.05;

// A chunk's new samples go into the delay lines in one write.
static_assert(FilterChunk::maxFrames <= DelayBuffer::appendCapacity);
// The kernel addresses the state arrays with the stride known at compile time.
static_assert(FilterChunk::stateStride == KolbrinDsp::maxChannels);

// The design needs a sampling interval: a rate that is not finite, or not above 0, has none.
// A finite rate so high that the bilinear map overflows (beyond about 1e154 Hz) gives a
// design that is not finite either, and is no more usable.
bool isUsableDesign(double rate, const BiquadBank& sections) noexcept
{
    if (!(std::isfinite(rate) && rate > 0.0))
        return false;
    for (const auto& c : sections)
        for (const double value : {c.b0, c.b1, c.a1, c.b2, c.a2})
            if (!std::isfinite(value))
                return false;
    return true;
}

// Choice position from a raw parameter value: truncated toward zero and kept inside the
// switch's table (a NaN selects position 0).
int toPosition(float rawValue, int numPositions) noexcept
{
    if (!(rawValue > 0.0f))
        return 0;
    if (rawValue >= static_cast<float>(numPositions - 1))
        return numPositions - 1;
    return static_cast<int>(rawValue);
}

} // namespace

KolbrinDsp::KolbrinDsp(BaseProcessor& owner)
    : BaseDsp(owner), upsamplerHistory(std::make_unique<DelayBuffer>()),
      dryDelay(std::make_unique<DelayBuffer>())
{
    latencySamples = latency;
    resetSwitches();
    chooseKernel();
}

KolbrinDsp::~KolbrinDsp()
{
    upsamplerHistory.reset();
    dryDelay.reset();
}

void KolbrinDsp::prepare(double newSampleRate, int newMaxBlockSize, int newNumInputs, int newNumOutputs)
{
    // The rate is compared the way the processor compares it: a rate it counts as unchanged
    // must not reset the switches here, since the processor then sends no values to restore
    // them.
    const bool changed = reconfigurationFailed || !approximatelyEqual(newSampleRate, sampleRate) ||
                         newNumInputs != numInputs || newNumOutputs != numOutputs ||
                         newMaxBlockSize != maxBlockSize;
    if (changed)
    {
        try
        {
            reconfigure(newSampleRate, newMaxBlockSize, newNumInputs, newNumOutputs);
            reconfigurationFailed = false;
        }
        catch (const std::bad_alloc&)
        {
            // Out of memory: keep running on the previous buffers and design, limited to the
            // channels that both the host and those buffers have, and try again next time.
            maxBlockSize = newMaxBlockSize;
            numInputs = newNumInputs;
            numOutputs = newNumOutputs;
            reconfigurationFailed = true;
        }
    }

    chooseKernel();
    restart();
}

void KolbrinDsp::restrictToBaselineKernel(bool baselineOnly) noexcept
{
    baselineKernelOnly = baselineOnly;
    chooseKernel();
}

void KolbrinDsp::chooseKernel() noexcept
{
    kernel = !baselineKernelOnly && avx2KernelSupported() ? &runFilterChunkAvx2 : &runFilterChunkBaseline;
}

void KolbrinDsp::reconfigure(double newSampleRate, int newMaxBlockSize, int newNumInputs, int newNumOutputs)
{
    const int channels = std::clamp(std::min(newNumInputs, newNumOutputs), 0, maxChannels);
    const int factor = oversamplingFactorFor(newSampleRate);

    // Everything that can throw comes first, so that running out of memory leaves the
    // previous configuration untouched. The replaced buffers' predecessors go first.
    upsamplerHistory->releasePrevious();
    dryDelay->releasePrevious();
    auto newHistory = std::make_unique<DelayBuffer>(channels, upsamplerTapsPerPhase);
    auto newDryDelay = std::make_unique<DelayBuffer>(channels, latency);
    const auto defaultDesign =
        designLadder(defaultLowCut, defaultHiCut, defaultImpedance, newSampleRate, factor);

    maxBlockSize = newMaxBlockSize;
    sampleRate = newSampleRate;
    numInputs = newNumInputs;
    numOutputs = newNumOutputs;

    mixSmoother.numStages = 1;
    mixSmoother.coefficient = 1.0 - std::exp(-1.0 / (fadeSeconds * sampleRate));

    filterUsable = isUsableDesign(newSampleRate, defaultDesign.sections);
    oversamplingFactor = factor;
    crossfadeStep = 1.0 / (fadeSeconds * sampleRate * factor);
    designUpsampler(factor, upsamplerCoeffs);
    for (int j = 0; j < upsamplerTapsPerPhase; ++j)
        for (int p = 0; p < maxOversamplingFactor; ++p)
        {
            upsamplerTaps[j][p] = p < factor ? upsamplerCoeffs[p][j] : 0.0;
            for (double& lane : upsamplerSplat[p][j])
                lane = upsamplerCoeffs[p][j];
        }

    DelayBuffer::replace(upsamplerHistory, std::move(newHistory));
    DelayBuffer::replace(dryDelay, std::move(newDryDelay));

    // The processor follows a changed configuration with a push of every parameter, which
    // brings the switches back to where the user left them.
    resetSwitches();
    targetSections = defaultDesign.sections;
    targetPending = true;
}

void KolbrinDsp::resetSwitches() noexcept
{
    powerOn = defaultPowerOn;
    mixSmoother.target = defaultPowerOn ? 1.0 : 0.0;
    lowCutIndex = defaultLowCut;
    hiCutIndex = defaultHiCut;
    impedanceIndex = defaultImpedance;
}

void KolbrinDsp::restart() noexcept
{
    mixSmoother.snap();
    upsamplerHistory->clear();
    dryDelay->clear();
    std::memset(oldState, 0, sizeof(oldState));
    std::memset(newState, 0, sizeof(newState));
    oldSections = targetSections;
    newSections = targetSections;
    crossfadePosition = 1.0;
    targetPending = true;
}

void KolbrinDsp::setParameter(int index, float rawValue)
{
    switch (index)
    {
    case KolbrinParameters::pow:
        powerOn = rawValue > 0.5f;
        mixSmoother.target = powerOn ? 1.0 : 0.0;
        return;
    case KolbrinParameters::lowCut:
        lowCutIndex = toPosition(rawValue, numLowCutPositions);
        break;
    case KolbrinParameters::hiCut:
        hiCutIndex = toPosition(rawValue, numHiCutPositions);
        break;
    case KolbrinParameters::impedance:
        impedanceIndex = toPosition(rawValue, numImpedancePositions);
        break;
    default:
        return;
    }

    designFilter(lowCutIndex, hiCutIndex, impedanceIndex);
}

void KolbrinDsp::designFilter(int newLowCutIndex, int newHiCutIndex, int newImpedanceIndex) noexcept
{
    const auto design =
        designLadder(newLowCutIndex, newHiCutIndex, newImpedanceIndex, sampleRate, oversamplingFactor);
    targetSections = design.sections;
    targetPending = true;
}

bool KolbrinDsp::runsFilter() const noexcept
{
    // At a rate the design cannot use there is no filter to run: the output is the dry
    // signal through the same delay as always, until a usable rate is prepared.
    return filterUsable;
}

int KolbrinDsp::processedChannels() const noexcept
{
    const int limit = std::min({maxChannels, dryDelay->getNumChannels(), upsamplerHistory->getNumChannels()});
    return std::clamp(std::min(numInputs, numOutputs), 0, limit);
}

void KolbrinDsp::swapBanks() noexcept
{
    swapSections();
    std::memcpy(oldState, newState, sizeof(oldState));
    std::memset(newState, 0, sizeof(newState));
}

void KolbrinDsp::swapSections() noexcept
{
    targetPending = false;
    crossfadePosition = 0.0;
    oldSections = newSections;
    newSections = targetSections;
}

template <typename Sample>
void KolbrinDsp::processBlock(int numSamples, const Sample* const* inputs, Sample* const* outputs) noexcept
{
    if (numSamples <= 0)
        return;

    if (!runsFilter())
    {
        processBypassedBlock(numSamples, inputs, outputs);
        return;
    }

    // At most one swap per block: a design set while this block runs waits for the next.
    bool pending = targetPending;
    const int numChannels = processedChannels();
    for (int offset = 0; offset < numSamples; offset += FilterChunk::maxFrames)
    {
        const int numFrames = std::min(FilterChunk::maxFrames, numSamples - offset);
        if (numChannels == 0)
            advanceWithoutChannels(numFrames, pending);
        else if (numSamples == 1)
            processChunk<Sample, 1>(offset, 1, numChannels, true, pending, inputs, outputs);
        else
            processChunk<Sample, 0>(offset, numFrames, numChannels, offset + numFrames == numSamples, pending,
                                    inputs, outputs);
    }

    // The kernel tidied the filter states at the end of the block's last chunk, while it
    // still held them in registers; the channels not in use stay silent from the last
    // prepare on.
    tidyMix();
}

template <typename Sample, int fixedFrames>
void KolbrinDsp::processChunk(int offset, int numFrames, int numChannels, bool lastOfBlock, bool& pending,
                              const Sample* const* inputs, Sample* const* outputs) noexcept
{
    // Hosts that automate sample by sample call with 1-sample blocks, where the set-up of the
    // loops over the frames would cost more than the copies themselves.
    if constexpr (fixedFrames > 0)
        numFrames = fixedFrames;

    // The whole chunk of every channel is read before any output is written, so in-place works.
    double* history[maxChannels];
    double* dry[maxChannels];
    for (int ch = 0; ch < numChannels; ++ch)
    {
        history[ch] = upsamplerHistory->reserve(ch, numFrames);
        dry[ch] = dryDelay->reserve(ch, numFrames);
        const Sample* in = inputs[ch] + offset;
        for (int n = 0; n < numFrames; ++n)
            history[ch][n] = dry[ch][n] = static_cast<double>(in[n]);
    }

    FilterChunk chunk;
    chunk.numFrames = numFrames;
    chunk.factor = oversamplingFactor;
    chunk.coefficients = &upsamplerSplat;
    chunk.taps = &upsamplerTaps;
    chunk.oldSections = oldSections.data();
    chunk.newSections = newSections.data();
    chunk.targetSections = targetSections.data();
    chunk.swapAt = pending ? findSwap(numFrames) : -1;
    chunk.tidyStates = lastOfBlock;
    chunk.crossfadeStep = crossfadeStep;
    chunk.mixTarget = mixSmoother.target;
    chunk.mixCoefficient = mixSmoother.coefficient;

    // Channels in pairs (and one alone), each group from the same shared starting point.
    double filtered[2][FilterChunk::maxFrames];
    for (int first = 0; first < numChannels; first += 2)
    {
        chunk.numChannels = std::min(2, numChannels - first);
        chunk.crossfadePosition = crossfadePosition;
        chunk.mix = mixSmoother.current;
        chunk.oldState = &oldState[0][0][first];
        chunk.newState = &newState[0][0][first];
        for (int c = 0; c < chunk.numChannels; ++c)
        {
            chunk.history[c] = history[first + c];
            chunk.dry[c] = dry[first + c] - latency;
            chunk.output[c] = filtered[c];
        }

        kernel(chunk);

        for (int c = 0; c < chunk.numChannels; ++c)
        {
            Sample* out = outputs[first + c] + offset;
            for (int n = 0; n < numFrames; ++n)
                out[n] = static_cast<Sample>(filtered[c][n]);
        }
    }

    for (int ch = 0; ch < numChannels; ++ch)
    {
        upsamplerHistory->commit(ch, numFrames);
        dryDelay->commit(ch, numFrames);
    }

    if (chunk.swapAt >= 0)
    {
        pending = false;
        swapSections();
    }
    crossfadePosition = chunk.crossfadePosition;
    mixSmoother.current = chunk.mix;
}

int KolbrinDsp::findSwap(int numFrames) const noexcept
{
    // The sub-sample on which the running crossfade (if any) reaches its end.
    double position = crossfadePosition;
    const int numSubSamples = numFrames * oversamplingFactor;

    // Each step rounds by at most half an ulp of 1.0: with that much added per step, a
    // crossfade that still ends beyond the chunk cannot end inside it.
    constexpr double roundingPerStep = 0x1p-53;
    if (position + numSubSamples * (crossfadeStep + roundingPerStep) < 1.0 - 1e-9)
        return -1;
    for (int k = 0; k < numSubSamples; ++k)
    {
        position = std::min(position + crossfadeStep, 1.0);
        if (position >= 1.0)
            return k;
    }
    return -1;
}

void KolbrinDsp::advanceWithoutChannels(int numFrames, bool& pending) noexcept
{
    for (int n = 0; n < numFrames; ++n)
    {
        mixSmoother.step();
        for (int p = 0; p < oversamplingFactor; ++p)
        {
            crossfadePosition = std::min(crossfadePosition + crossfadeStep, 1.0);
            if (crossfadePosition >= 1.0 && pending)
            {
                pending = false;
                swapBanks();
            }
        }
    }
}

void KolbrinDsp::tidyMix() noexcept
{
    // A falling mix decays into the subnormal range too, where it would never reach its target.
    constexpr double negligible = 1e-100;
    if (std::abs(mixSmoother.target - mixSmoother.current) < negligible)
        mixSmoother.snap();
}

template <typename Sample>
void KolbrinDsp::processBypassedBlock(int numSamples, const Sample* const* inputs,
                                      Sample* const* outputs) noexcept
{
    // The dry delay holds exactly the channels that both sides have; bypass never goes past it.
    const int numChannels = processedChannels();
    if (numChannels <= 0 || numSamples <= 0)
        return;

    for (int n = 0; n < numSamples; ++n)
        for (int ch = 0; ch < numChannels; ++ch)
            outputs[ch][n] =
                static_cast<Sample>(dryDelay->readDelayed(ch, static_cast<double>(inputs[ch][n])));
}

void KolbrinDsp::process(int numSamples, const float* const* inputs, float* const* outputs)
{
    processBlock(numSamples, inputs, outputs);
}

void KolbrinDsp::process(int numSamples, const double* const* inputs, double* const* outputs)
{
    processBlock(numSamples, inputs, outputs);
}

void KolbrinDsp::processBypassed(int numSamples, const float* const* inputs, float* const* outputs)
{
    processBypassedBlock(numSamples, inputs, outputs);
}

void KolbrinDsp::processBypassed(int numSamples, const double* const* inputs, double* const* outputs)
{
    processBypassedBlock(numSamples, inputs, outputs);
}

} // namespace PMA
