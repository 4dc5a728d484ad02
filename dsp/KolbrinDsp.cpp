#include "KolbrinDsp.h"

#include "ApproximatelyEqual.h"
#include "LadderDesign.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <type_traits>

namespace PMA
{

namespace
{

constexpr int defaultLowCut = KolbrinParameters::defaultPosition(KolbrinParameters::lowCut);
constexpr int defaultHiCut = KolbrinParameters::defaultPosition(KolbrinParameters::hiCut);
constexpr int defaultImpedance = KolbrinParameters::defaultPosition(KolbrinParameters::impedance);
constexpr bool defaultPowerOn = KolbrinParameters::defaultPosition(KolbrinParameters::pow) == 1;
constexpr double fadeSeconds = 0.05;

// The design needs a sampling interval: a rate that is not finite, or not above 0, has none.
bool isUsableRate(double rate) noexcept
{
    return std::isfinite(rate) && rate > 0.0;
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

inline double runSection(const BiquadCoefficients& c, double* state, double v) noexcept
{
    const double y = c.b0 * v + state[0];
    state[0] = c.b1 * v - c.a1 * y + state[1];
    state[1] = c.b2 * v - c.a2 * y;
    return y;
}

inline double runBank(const BiquadBank& sections,
                      double (&state)[numSectionsPerBank][KolbrinDsp::maxChannels][2], int channel,
                      double v) noexcept
{
    for (int s = 0; s < numSectionsPerBank; ++s)
        v = runSection(sections[static_cast<size_t>(s)], state[s][channel], v);
    return v;
}

} // namespace

KolbrinDsp::KolbrinDsp(BaseProcessor& owner)
    : BaseDsp(owner), upsamplerHistory(std::make_unique<DelayBuffer>()),
      dryDelay(std::make_unique<DelayBuffer>())
{
    latencySamples = latency;
    powerOn = defaultPowerOn;
    mixSmoother.target = defaultPowerOn ? 1.0 : 0.0;
    lowCutIndex = defaultLowCut;
    hiCutIndex = defaultHiCut;
    impedanceIndex = defaultImpedance;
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

    restart();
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

    oversamplingFactor = factor;
    crossfadeStep = 1.0 / (fadeSeconds * sampleRate * factor);
    designUpsampler(factor, upsamplerCoeffs);

    DelayBuffer::replace(upsamplerHistory, std::move(newHistory));
    DelayBuffer::replace(dryDelay, std::move(newDryDelay));

    // The processor follows a changed configuration with a push of every parameter, which
    // brings the switches back to where the user left them.
    powerOn = defaultPowerOn;
    mixSmoother.target = defaultPowerOn ? 1.0 : 0.0;
    lowCutIndex = defaultLowCut;
    hiCutIndex = defaultHiCut;
    impedanceIndex = defaultImpedance;
    targetSections = defaultDesign.sections;
    targetPending = true;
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

int KolbrinDsp::processedChannels() const noexcept
{
    const int limit = std::min({maxChannels, dryDelay->getNumChannels(), upsamplerHistory->getNumChannels()});
    return std::clamp(std::min(numInputs, numOutputs), 0, limit);
}

void KolbrinDsp::swapBanks() noexcept
{
    targetPending = false;
    crossfadePosition = 0.0;
    oldSections = newSections;
    newSections = targetSections;
    std::memcpy(oldState, newState, sizeof(oldState));
    std::memset(newState, 0, sizeof(newState));
}

template <typename Sample>
void KolbrinDsp::processBlock(int numSamples, const Sample* const* inputs, Sample* const* outputs) noexcept
{
    if (numSamples <= 0)
        return;

    // At a rate the design cannot use there is no filter to run: the output is the dry
    // signal through the same delay as always, until a usable rate is prepared.
    if (!isUsableRate(sampleRate))
    {
        processBypassedBlock(numSamples, inputs, outputs);
        return;
    }

    // Fixed factor and channel count let the compiler keep the per-sample loops in registers.
    const int numChannels = processedChannels();
    const auto withFactor = [&](auto factor)
    {
        constexpr int f = decltype(factor)::value;
        if (numChannels == 1)
            processSamples<Sample, f, 1>(numSamples, inputs, outputs, 1);
        else if (numChannels == 2)
            processSamples<Sample, f, 2>(numSamples, inputs, outputs, 2);
        else
            processSamples<Sample, f, 0>(numSamples, inputs, outputs, numChannels);
    };

    switch (oversamplingFactor)
    {
    case 4:
        withFactor(std::integral_constant<int, 4>{});
        break;
    case 2:
        withFactor(std::integral_constant<int, 2>{});
        break;
    default:
        withFactor(std::integral_constant<int, 1>{});
        break;
    }

    tidyFilterStates();
}

template <typename Sample, int Factor, int FixedChannels>
void KolbrinDsp::processSamples(int numSamples, const Sample* const* inputs, Sample* const* outputs,
                                int runtimeChannels) noexcept
{
    const int numChannels = FixedChannels > 0 ? FixedChannels : runtimeChannels;
    bool pending = targetPending;

    double dry[maxChannels];
    double sub[maxChannels][Factor];
    const double* window[maxChannels];

    for (int n = 0; n < numSamples; ++n)
    {
        mixSmoother.step();

        // Every channel of this sample is read before any is written, so in-place works.
        for (int ch = 0; ch < numChannels; ++ch)
        {
            const double x = static_cast<double>(inputs[ch][n]);
            dry[ch] = dryDelay->readDelayed(ch, x);
            window[ch] = upsamplerHistory->writeWindow(ch, x);
        }

        // Polyphase interpolation, each phase summed from the newest sample back.
        for (int ch = 0; ch < numChannels; ++ch)
            for (int p = 0; p < Factor; ++p)
                sub[ch][p] = 0.0;
        for (int j = 0; j < upsamplerTapsPerPhase; ++j)
            for (int ch = 0; ch < numChannels; ++ch)
            {
                const double h = window[ch][upsamplerTapsPerPhase - 1 - j];
                for (int p = 0; p < Factor; ++p)
                    sub[ch][p] += upsamplerCoeffs[p][j] * h;
            }

        for (int p = 0; p < Factor; ++p)
        {
            crossfadePosition = std::min(crossfadePosition + crossfadeStep, 1.0);
            if (crossfadePosition >= 1.0 && pending)
            {
                pending = false;
                swapBanks();
            }

            const double position = crossfadePosition;
            for (int ch = 0; ch < numChannels; ++ch)
            {
                const double v = sub[ch][p];
                const double yOld = runBank(oldSections, oldState, ch, v);
                const double yNew = runBank(newSections, newState, ch, v);
                sub[ch][p] = yOld + (yNew - yOld) * position;
            }
        }

        const double mix = mixSmoother.current;
        for (int ch = 0; ch < numChannels; ++ch)
            outputs[ch][n] = static_cast<Sample>(dry[ch] + (sub[ch][0] - dry[ch]) * mix);
    }
}

void KolbrinDsp::tidyFilterStates() noexcept
{
    // In a long silence the filter states and a falling mix decay into the subnormal range,
    // where they settle into a limit cycle instead of reaching zero, and subnormal
    // arithmetic can be many times slower. Values this small contribute nothing that any
    // output could carry (the quietest float input keeps every state far above it).
    constexpr double negligible = 1e-100;

    for (auto* bank : {&oldState, &newState})
        for (int ch = 0; ch < maxChannels; ++ch)
        {
            // A NaN or infinity from the host would otherwise stay in the recursion for good;
            // such a channel restarts from silence once the bad input has passed.
            bool finite = true;
            for (auto& section : *bank)
                finite = finite && std::isfinite(section[ch][0]) && std::isfinite(section[ch][1]);

            for (auto& section : *bank)
                for (double& value : section[ch])
                    if (!finite || std::abs(value) < negligible)
                        value = 0.0;
        }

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
