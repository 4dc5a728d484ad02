#pragma once

#include "BiquadCoefficients.h"
#include "UpsamplerDesign.h"

namespace PMA
{

// One chunk of the audio path for one or two channels: the polyphase interpolation, both
// filter banks with the coefficient crossfade, and the power mix. The caller has already
// written the chunk's input into the interpolator history and the dry delay, and works out
// ahead where a pending design comes in, so the kernels run without a decision per sample.
// Every kernel computes exactly the roundings of the per-sample algorithm, lane by lane.
// Every interpolator coefficient repeated across a vector's lanes, so the kernels multiply
// by it straight from memory.
using UpsamplerSplat = double[maxOversamplingFactor][upsamplerTapsPerPhase][4];

struct FilterChunk
{
    int numFrames;   // base-rate samples, 1 .. maxFrames
    int numChannels; // 1 or 2
    int factor;      // 1, 2 or 4 sub-samples per frame

    // history[c][n] is frame n's input; history[c][n - j] for j up to 32 the ones before it.
    const double* history[2];
    const double* dry[2]; // the dry sample of each frame
    double* output[2];

    // State value i of section s for channel c is at state[(2 * s + i) * stateStride + c].
    double* oldState;
    double* newState;
    static constexpr int stateStride = 8;

    const UpsamplerSplat* coefficients;
    const UpsamplerTaps* taps;
    const BiquadCoefficients* oldSections;
    const BiquadCoefficients* newSections;
    const BiquadCoefficients* targetSections;

    // Sub-sample of the chunk on which the target design is swapped in, or -1.
    int swapAt;

    // Set on a block's last chunk: the states are tidied before they are stored (values too
    // small to matter become zero, a bank of a channel that is not finite restarts).
    bool tidyStates;

    // Shared by all channels; the kernel leaves the values after the chunk in them.
    double crossfadePosition;
    double crossfadeStep;
    double mix;
    double mixTarget;
    double mixCoefficient;

    static constexpr int maxFrames = 256;
};

using FilterKernel = void (*)(FilterChunk&) noexcept;

// SSE2 on x86, whatever the target gives elsewhere.
void runFilterChunkBaseline(FilterChunk& chunk) noexcept;

// Built with AVX2 where the compiler can target it; use only when avx2KernelSupported().
void runFilterChunkAvx2(FilterChunk& chunk) noexcept;
bool avx2KernelSupported() noexcept;

} // namespace PMA
