/*
 * Filters audio through two complete biquad banks at one, two or four times the sample rate and
 * crossfades from the old bank to the new one. A block is dispatched to a loop compiled for its
 * factor and channel count, which upsamples, filters, blends and mixes with the delayed dry
 * signal. Filter state, crossfade position and mix smoother carry over between blocks, and the
 * state is cleaned once after each filtered block.
 */
#include "KolbrinDspReference.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace PMA
{

namespace
{

// Transposed direct form II with a0 taken as 1. s1 must be updated before s2, since it needs the
// previous s2. With b0 = 1, b1 = 0.5, a1 = -0.5, the rest 0 and cleared state, an input of 1 gives
// y = 1 and s1 = 0.5 + 0.5 = 1.
inline double runSection(const BiquadCoefficients& c, double& s1, double& s2, double v) noexcept
{
    const double y = c.b0 * v + s1;
    s1 = c.b1 * v - c.a1 * y + s2;
    s2 = c.b2 * v - c.a2 * y;
    return y;
}

// The sections run in series, each fed by the one before. State is indexed by section, then s1 or
// s2, then channel.
template <typename State>
inline double runBank(const BiquadBank& sections, State& state, int channel, double v) noexcept
{
    for (int s = 0; s < numSectionsPerBank; ++s)
        v = runSection(sections[static_cast<size_t>(s)], state[s][0][channel], state[s][1][channel], v);
    return v;
}

} // namespace

void KolbrinDspReference::process(int numSamples, const float* const* inputs, float* const* outputs)
{
    processPerSample(numSamples, inputs, outputs);
}

void KolbrinDspReference::process(int numSamples, const double* const* inputs, double* const* outputs)
{
    processPerSample(numSamples, inputs, outputs);
}

template <typename Sample>
void KolbrinDspReference::processPerSample(int numSamples, const Sample* const* inputs,
                                           Sample* const* outputs) noexcept
{
    if (numSamples <= 0)
        return;
    if (!runsFilter())
    {
        processBypassedBlock(numSamples, inputs, outputs);
        return;
    }

    // Fixed factor and channel count let the compiler keep the per-sample loops in registers.
    const int numChannels = processedChannels();
    // The factor travels as a type, so its value is still a compile-time constant inside the
    // lambda. A channel count of 0 as template argument means that the runtime count is used.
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
    // Any factor other than 2 or 4 runs at the plain sample rate.
    default:
        withFactor(std::integral_constant<int, 1>{});
        break;
    }

    tidyAllChannels();
}

template <typename Sample, int Factor, int FixedChannels>
void KolbrinDspReference::processSamples(int numSamples, const Sample* const* inputs, Sample* const* outputs,
                                         int runtimeChannels) noexcept
{
    const int numChannels = FixedChannels > 0 ? FixedChannels : runtimeChannels;
    bool pending = targetPending;

    // These arrays hold maxChannels entries, so numChannels must not exceed that.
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
                // The newest sample sits at the end of the window: with 8 taps, j = 0 reads index
                // 7 and j = 7 reads index 0.
                const double h = window[ch][upsamplerTapsPerPhase - 1 - j];
                for (int p = 0; p < Factor; ++p)
                    sub[ch][p] += upsamplerCoeffs[p][j] * h;
            }

        for (int p = 0; p < Factor; ++p)
        {
            // Advances once per oversampled step, so at factor 4 it moves four times per input
            // sample. The clamp keeps the blend from overshooting the new bank.
            crossfadePosition = std::min(crossfadePosition + crossfadeStep, 1.0);
            if (crossfadePosition >= 1.0 && pending)
            {
                // Cleared here so that a call swaps the banks at most once.
                pending = false;
                swapBanks();
            }

            const double position = crossfadePosition;
            for (int ch = 0; ch < numChannels; ++ch)
            {
                const double v = sub[ch][p];
                // Both banks run on the same input throughout, which keeps their states current.
                // At position 0.25, yOld = 2 and yNew = 4 blend to 2.5.
                const double yOld = runBank(oldSections, oldState, ch, v);
                const double yNew = runBank(newSections, newState, ch, v);
                sub[ch][p] = yOld + (yNew - yOld) * position;
            }
        }

        // A mix of 0 gives the delayed dry signal and 1 the filtered one; 0.25 with dry 1 and
        // filtered 3 gives 1.5.
        const double mix = mixSmoother.current;
        for (int ch = 0; ch < numChannels; ++ch)
            outputs[ch][n] = static_cast<Sample>(dry[ch] + (sub[ch][0] - dry[ch]) * mix);
    }
}

void KolbrinDspReference::tidyAllChannels() noexcept
{
    // Every channel slot, used or not, negligible values and non-finite channels to zero.
    constexpr double negligible = 1e-100;

    for (auto* bank : {&oldState, &newState})
        for (int ch = 0; ch < maxChannels; ++ch)
        {
            // One NaN or infinity in any section clears the channel's state in this whole bank,
            // because the recursion would otherwise keep feeding it back. Other channels keep
            // their state.
            bool finite = true;
            for (const auto& section : *bank)
                finite = finite && std::isfinite(section[0][ch]) && std::isfinite(section[1][ch]);

            for (auto& section : *bank)
                for (auto& value : section)
                    if (!finite || std::abs(value[ch]) < negligible)
                        value[ch] = 0.0;
        }

    // Ends a glide whose remaining distance no longer matters.
    if (std::abs(mixSmoother.target - mixSmoother.current) < negligible)
        mixSmoother.snap();
}

} // namespace PMA
