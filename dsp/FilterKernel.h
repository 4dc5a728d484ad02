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
    int numFrames = 0;   // base-rate samples, 1 .. maxFrames
    int numChannels = 0; // 1 or 2
    int factor = 1;      // 1, 2 or 4 sub-samples per frame

    // history[c][n] is frame n's input; history[c][n - j] for j up to 32 the ones before it.
    const double* history[2] = {};
    const double* dry[2] = {}; // the dry sample of each frame
    double* output[2] = {};

    // State value i of section s for channel c is at state[(2 * s + i) * stateStride + c].
    double* oldState = nullptr;
    double* newState = nullptr;
    int stateStride = 0;

    const UpsamplerSplat* coefficients = nullptr;
    const UpsamplerTaps* taps = nullptr;
    const BiquadCoefficients* oldSections = nullptr;
    const BiquadCoefficients* newSections = nullptr;
    const BiquadCoefficients* targetSections = nullptr;

    // Sub-sample of the chunk on which the target design is swapped in, or -1.
    int swapAt = -1;

    // Shared by all channels; the kernel leaves the values after the chunk in them.
    double crossfadePosition = 1.0;
    double crossfadeStep = 0.0;
    double mix = 1.0;
    double mixTarget = 1.0;
    double mixCoefficient = 0.0;

    static constexpr int maxFrames = 256;
};

using FilterKernel = void (*)(FilterChunk&) noexcept;

// SSE2 on x86, whatever the target gives elsewhere.
void runFilterChunkBaseline(FilterChunk& chunk) noexcept;

// Built with AVX2 where the compiler can target it; use only when avx2KernelSupported().
void runFilterChunkAvx2(FilterChunk& chunk) noexcept;
bool avx2KernelSupported() noexcept;

} // namespace PMA
