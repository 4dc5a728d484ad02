#pragma once

// The chunk kernel, included once by each kernel translation unit, which builds it for its
// own instruction set. Everything here has internal linkage and calls no library function,
// so the linker can never hand one instruction set's copy of a function to the other.
//
// Lanes: the interpolator computes consecutive frames of one phase per vector, as many as a
// register holds (or the phases of one frame, for the frames at the end of a chunk); the
// filter runs both banks of one or two channels as one vector {old L, old R, new L, new R}
// (mono: {old, new}). Each lane performs exactly the operations, in the order, of the
// per-sample algorithm.

#include "FilterKernel.h"

#include <type_traits>

namespace PMA
{
namespace
{

#define KOLBRIN_KERNEL_INLINE inline __attribute__((always_inline))

typedef double Vec2 __attribute__((vector_size(16)));

#if defined(__AVX__)
typedef double Vec4 __attribute__((vector_size(32)));

KOLBRIN_KERNEL_INLINE Vec4 make4(double a, double b, double c, double d) noexcept
{
    return Vec4{a, b, c, d};
}
KOLBRIN_KERNEL_INLINE Vec2 lowHalf(Vec4 v) noexcept
{
    return __builtin_shufflevector(v, v, 0, 1);
}
KOLBRIN_KERNEL_INLINE Vec2 highHalf(Vec4 v) noexcept
{
    return __builtin_shufflevector(v, v, 2, 3);
}
KOLBRIN_KERNEL_INLINE Vec4 highToLow(Vec4 v) noexcept
{
    return __builtin_shufflevector(v, Vec4{}, 2, 3, 4, 5);
}
KOLBRIN_KERNEL_INLINE Vec4 join(Vec2 low, Vec2 high) noexcept
{
    return __builtin_shufflevector(low, high, 0, 1, 2, 3);
}
#else
// Two registers' worth as a pair of native vectors, which the compiler keeps in registers
// far better than a vector twice the hardware's width.
struct Vec4
{
    Vec2 lo, hi;

    double operator[](int i) const noexcept { return i < 2 ? lo[i] : hi[i - 2]; }
    Vec4& operator+=(Vec4 other) noexcept
    {
        lo += other.lo;
        hi += other.hi;
        return *this;
    }
};

KOLBRIN_KERNEL_INLINE Vec4 operator+(Vec4 a, Vec4 b) noexcept
{
    return {a.lo + b.lo, a.hi + b.hi};
}
KOLBRIN_KERNEL_INLINE Vec4 operator-(Vec4 a, Vec4 b) noexcept
{
    return {a.lo - b.lo, a.hi - b.hi};
}
KOLBRIN_KERNEL_INLINE Vec4 operator*(Vec4 a, Vec4 b) noexcept
{
    return {a.lo * b.lo, a.hi * b.hi};
}
KOLBRIN_KERNEL_INLINE Vec4 make4(double a, double b, double c, double d) noexcept
{
    return {Vec2{a, b}, Vec2{c, d}};
}
KOLBRIN_KERNEL_INLINE Vec2 lowHalf(Vec4 v) noexcept
{
    return v.lo;
}
KOLBRIN_KERNEL_INLINE Vec2 highHalf(Vec4 v) noexcept
{
    return v.hi;
}
KOLBRIN_KERNEL_INLINE Vec4 highToLow(Vec4 v) noexcept
{
    return {v.hi, Vec2{}};
}
KOLBRIN_KERNEL_INLINE Vec4 join(Vec2 low, Vec2 high) noexcept
{
    return {low, high};
}
#endif

// Lane masks as comparisons give them (all bits set where true), and the bit operations on
// doubles that the tidy pass needs.
typedef long long Bits2 __attribute__((vector_size(16)));
constexpr long long magnitudeBits = 0x7fffffffffffffffLL;

KOLBRIN_KERNEL_INLINE Vec2 magnitude(Vec2 v) noexcept
{
    return (Vec2)((Bits2)v & Bits2{magnitudeBits, magnitudeBits});
}
KOLBRIN_KERNEL_INLINE Vec2 keep(Vec2 v, Bits2 mask) noexcept
{
    return (Vec2)((Bits2)v & mask);
}

#if defined(__AVX__)
typedef long long Bits4 __attribute__((vector_size(32)));

KOLBRIN_KERNEL_INLINE Vec4 magnitude(Vec4 v) noexcept
{
    return (Vec4)((Bits4)v & Bits4{magnitudeBits, magnitudeBits, magnitudeBits, magnitudeBits});
}
KOLBRIN_KERNEL_INLINE Vec4 keep(Vec4 v, Bits4 mask) noexcept
{
    return (Vec4)((Bits4)v & mask);
}
#else
struct Bits4
{
    Bits2 lo, hi;

    Bits4& operator&=(Bits4 other) noexcept
    {
        lo &= other.lo;
        hi &= other.hi;
        return *this;
    }
};

KOLBRIN_KERNEL_INLINE Bits4 operator&(Bits4 a, Bits4 b) noexcept
{
    return {a.lo & b.lo, a.hi & b.hi};
}
KOLBRIN_KERNEL_INLINE Bits4 operator<=(Vec4 a, Vec4 b) noexcept
{
    return {a.lo <= b.lo, a.hi <= b.hi};
}
KOLBRIN_KERNEL_INLINE Bits4 operator>=(Vec4 a, Vec4 b) noexcept
{
    return {a.lo >= b.lo, a.hi >= b.hi};
}
KOLBRIN_KERNEL_INLINE Vec4 magnitude(Vec4 v) noexcept
{
    return {magnitude(v.lo), magnitude(v.hi)};
}
KOLBRIN_KERNEL_INLINE Vec4 keep(Vec4 v, Bits4 mask) noexcept
{
    return {keep(v.lo, mask.lo), keep(v.hi, mask.hi)};
}
#endif

template <typename Vector> struct MaskFor
{
    using Type = Bits4;
};
template <> struct MaskFor<Vec2>
{
    using Type = Bits2;
};
template <typename Vector> using Mask = typename MaskFor<Vector>::Type;

template <typename Vector> KOLBRIN_KERNEL_INLINE Mask<Vector> allOnes() noexcept
{
    if constexpr (std::is_same<Vector, Vec2>::value)
        return Bits2{-1, -1};
    else
    {
#if defined(__AVX__)
        return Bits4{-1, -1, -1, -1};
#else
        return Bits4{Bits2{-1, -1}, Bits2{-1, -1}};
#endif
    }
}

constexpr int blockFrames = 64; // frames interpolated ahead of the filter loop

// The widest native vector: consecutive frames of one phase in the interpolator.
#if defined(__AVX__)
typedef Vec4 Wide;
#else
typedef Vec2 Wide;
#endif
constexpr int wideLanes = static_cast<int>(sizeof(Wide) / sizeof(double));

// Unaligned loads and stores of any of the vector types.
template <typename Vector> KOLBRIN_KERNEL_INLINE Vector load(const double* p) noexcept
{
    Vector v;
    __builtin_memcpy(&v, p, sizeof(v));
    return v;
}

template <typename Vector> KOLBRIN_KERNEL_INLINE void store(double* p, Vector v) noexcept
{
    __builtin_memcpy(p, &v, sizeof(v));
}

KOLBRIN_KERNEL_INLINE Wide splatWide(double x) noexcept
{
#if defined(__AVX__)
    return Wide{x, x, x, x};
#else
    return Wide{x, x};
#endif
}

KOLBRIN_KERNEL_INLINE Vec4 splat4(double x) noexcept
{
    return make4(x, x, x, x);
}

template <typename Vector> Vector splat(double x) noexcept;
template <> KOLBRIN_KERNEL_INLINE Vec2 splat<Vec2>(double x) noexcept
{
    return Vec2{x, x};
}
template <> KOLBRIN_KERNEL_INLINE Vec4 splat<Vec4>(double x) noexcept
{
    return splat4(x);
}

// std::min(x, 1.0), including its answer for a NaN.
KOLBRIN_KERNEL_INLINE double capAtOne(double x) noexcept
{
    return 1.0 < x ? 1.0 : x;
}

using SubSamples = double[4][blockFrames]; // [phase][frame] for one channel

template <int Factor, int Channels>
KOLBRIN_KERNEL_INLINE void interpolate(const FilterChunk& chunk, int begin, int count,
                                       SubSamples* sub) noexcept
{
    // With fewer phases, more frames share a pass, so every pass keeps 4 * Channels sums
    // in flight, each a register of consecutive frames.
    constexpr int vectorsPerPass = 4 / Factor;
    constexpr int framesPerPass = wideLanes * vectorsPerPass;
    const auto& coefficients = *chunk.coefficients;

    int n = 0;
    for (; n + framesPerPass <= count; n += framesPerPass)
    {
        Wide sum[Channels][Factor][vectorsPerPass];
        for (int c = 0; c < Channels; ++c)
            for (int p = 0; p < Factor; ++p)
                for (int f = 0; f < vectorsPerPass; ++f)
                    sum[c][p][f] = splatWide(0.0);

        for (int j = 0; j < upsamplerTapsPerPhase; ++j)
        {
            Wide window[Channels][vectorsPerPass];
            for (int c = 0; c < Channels; ++c)
                for (int f = 0; f < vectorsPerPass; ++f)
                    window[c][f] = load<Wide>(chunk.history[c] + begin + n + wideLanes * f - j);
            for (int p = 0; p < Factor; ++p)
            {
#if defined(__AVX__)
                const Wide h = splatWide(coefficients[p][j][0]); // a broadcast load
#else
                const Wide h = load<Wide>(coefficients[p][j]); // no broadcast load before SSE3
#endif
                for (int c = 0; c < Channels; ++c)
                    for (int f = 0; f < vectorsPerPass; ++f)
                        sum[c][p][f] += h * window[c][f];
            }
        }

        for (int c = 0; c < Channels; ++c)
            for (int p = 0; p < Factor; ++p)
                for (int f = 0; f < vectorsPerPass; ++f)
                    store(&sub[c][p][n + wideLanes * f], sum[c][p][f]);
    }

    // The last frames one at a time, the phases side by side (in half the lanes when two
    // phases or one are all there is), the channels' sums interleaved.
    using Phases = typename std::conditional<(Factor > 2), Vec4, Vec2>::type;
    const auto& taps = *chunk.taps;
    for (; n < count; ++n)
    {
        Phases sum[Channels];
        for (int c = 0; c < Channels; ++c)
            sum[c] = splat<Phases>(0.0);
        for (int j = 0; j < upsamplerTapsPerPhase; ++j)
        {
            const Phases h = load<Phases>(taps[j]);
            for (int c = 0; c < Channels; ++c)
                sum[c] += h * splat<Phases>(chunk.history[c][begin + n - j]);
        }
        for (int c = 0; c < Channels; ++c)
            for (int p = 0; p < Factor; ++p)
                sub[c][p][n] = sum[c][p];
    }
}

template <int Channels> struct LanesFor
{
    using Type = Vec4;
};
template <> struct LanesFor<1>
{
    using Type = Vec2;
};

// Both banks of one or two channels, coefficients and states in vectors for the chunk.
template <int Channels> struct Banks
{
    using Lanes = typename LanesFor<Channels>::Type;

    Lanes b0[numSectionsPerBank], b1[numSectionsPerBank], a1[numSectionsPerBank], b2[numSectionsPerBank],
        a2[numSectionsPerBank];
    Lanes state[numSectionsPerBank][2];

    static KOLBRIN_KERNEL_INLINE Lanes lanes(double oldValue, double newValue) noexcept
    {
        if constexpr (Channels == 1)
            return Lanes{oldValue, newValue};
        else
            return make4(oldValue, oldValue, newValue, newValue);
    }

    KOLBRIN_KERNEL_INLINE void setSections(const BiquadCoefficients* oldSections,
                                           const BiquadCoefficients* newSections) noexcept
    {
        for (int s = 0; s < numSectionsPerBank; ++s)
        {
            b0[s] = lanes(oldSections[s].b0, newSections[s].b0);
            b1[s] = lanes(oldSections[s].b1, newSections[s].b1);
            a1[s] = lanes(oldSections[s].a1, newSections[s].a1);
            b2[s] = lanes(oldSections[s].b2, newSections[s].b2);
            a2[s] = lanes(oldSections[s].a2, newSections[s].a2);
        }
    }

    // The two channels' values of one bank lie side by side: one load or store per bank.
    KOLBRIN_KERNEL_INLINE void loadStates(const FilterChunk& chunk) noexcept
    {
        for (int s = 0; s < numSectionsPerBank; ++s)
            for (int i = 0; i < 2; ++i)
            {
                const double* o = chunk.oldState + (2 * s + i) * FilterChunk::stateStride;
                const double* w = chunk.newState + (2 * s + i) * FilterChunk::stateStride;
                if constexpr (Channels == 1)
                    state[s][i] = Lanes{o[0], w[0]};
                else
                    state[s][i] = join(load<Vec2>(o), load<Vec2>(w));
            }
    }

    KOLBRIN_KERNEL_INLINE void storeStates(FilterChunk& chunk) const noexcept
    {
        for (int s = 0; s < numSectionsPerBank; ++s)
            for (int i = 0; i < 2; ++i)
            {
                double* o = chunk.oldState + (2 * s + i) * FilterChunk::stateStride;
                double* w = chunk.newState + (2 * s + i) * FilterChunk::stateStride;
                if constexpr (Channels == 1)
                {
                    o[0] = state[s][i][0];
                    w[0] = state[s][i][1];
                }
                else
                {
                    store(o, lowHalf(state[s][i]));
                    store(w, highHalf(state[s][i]));
                }
            }
    }

    // In a long silence the states decay into the subnormal range, where they settle into a
    // limit cycle instead of reaching zero, and subnormal arithmetic can be many times slower;
    // values this small contribute nothing that any output could carry. A NaN or infinity
    // from the host would otherwise stay in the recursion for good: such a bank of a channel
    // (a lane) restarts from silence once the bad input has passed.
    KOLBRIN_KERNEL_INLINE void tidy() noexcept
    {
        Mask<Lanes> finite = allOnes<Lanes>();
        for (auto& section : state)
            for (const Lanes& value : section)
                finite &= magnitude(value) <= splat<Lanes>(__DBL_MAX__);
        for (auto& section : state)
            for (Lanes& value : section)
                value = keep(value, finite & (magnitude(value) >= splat<Lanes>(1e-100)));
    }

    // The new bank's states become the old bank's, the new bank starts from silence.
    KOLBRIN_KERNEL_INLINE void swapIn(const FilterChunk& chunk) noexcept
    {
        for (int s = 0; s < numSectionsPerBank; ++s)
            for (int i = 0; i < 2; ++i)
            {
                if constexpr (Channels == 1)
                    state[s][i] = Vec2{state[s][i][1], 0.0};
                else
                    state[s][i] = highToLow(state[s][i]);
            }
        setSections(chunk.newSections, chunk.targetSections);
    }

    // Transposed direct form II, sections in series.
    KOLBRIN_KERNEL_INLINE Lanes run(Lanes v) noexcept
    {
        for (int s = 0; s < numSectionsPerBank; ++s)
        {
            const Lanes y = b0[s] * v + state[s][0];
            state[s][0] = b1[s] * v - a1[s] * y + state[s][1];
            state[s][1] = b2[s] * v - a2[s] * y;
            v = y;
        }
        return v;
    }
};

struct Shared
{
    double position;
    double step;
    double mix;
    double mixTarget;
    double mixCoefficient;
};

template <int Channels>
KOLBRIN_KERNEL_INLINE typename Banks<Channels>::Lanes subSampleInput(const SubSamples* sub, int p,
                                                                     int i) noexcept
{
    if constexpr (Channels == 1)
        return Vec2{sub[0][p][i], sub[0][p][i]};
    else
        return make4(sub[0][p][i], sub[1][p][i], sub[0][p][i], sub[1][p][i]);
}

// Crossfade between the banks' first sub-sample and the power mix with the dry sample.
template <int Channels>
KOLBRIN_KERNEL_INLINE void writeOutput(const FilterChunk& chunk, int n, typename Banks<Channels>::Lanes y,
                                       double position, double mix) noexcept
{
    if constexpr (Channels == 1)
    {
        const double filtered = y[0] + (y[1] - y[0]) * position;
        const double dry = chunk.dry[0][n];
        chunk.output[0][n] = dry + (filtered - dry) * mix;
    }
    else
    {
        const Vec2 yOld = lowHalf(y);
        const Vec2 yNew = highHalf(y);
        const Vec2 filtered = yOld + (yNew - yOld) * position;
        const Vec2 dry{chunk.dry[0][n], chunk.dry[1][n]};
        const Vec2 out = dry + (filtered - dry) * mix;
        chunk.output[0][n] = out[0];
        chunk.output[1][n] = out[1];
    }
}

// One frame: the mix step, every sub-sample through both banks, the output. With `Swaps`,
// the pending design comes in at sub-sample `swapPhase`, computed with position 0.
template <int Factor, int Channels, bool Fading, bool Swaps = false>
KOLBRIN_KERNEL_INLINE void runFrame(const FilterChunk& chunk, Banks<Channels>& banks, Shared& shared,
                                    const SubSamples* sub, int i, int n, int swapPhase = -1) noexcept
{
    shared.mix += shared.mixCoefficient * (shared.mixTarget - shared.mix);

    typename Banks<Channels>::Lanes first{};
    double firstPosition = shared.position;
    for (int p = 0; p < Factor; ++p)
    {
        if (Swaps && p == swapPhase)
        {
            banks.swapIn(chunk);
            shared.position = 0.0;
        }
        else if (Fading)
            shared.position = capAtOne(shared.position + shared.step);
        const auto y = banks.run(subSampleInput<Channels>(sub, p, i));
        if (p == 0)
        {
            first = y;
            firstPosition = shared.position;
        }
    }
    writeOutput<Channels>(chunk, n, first, firstPosition, shared.mix);
}

// The one frame in which the pending design comes in, kept out of the loops.
template <int Factor, int Channels>
__attribute__((noinline)) void runSwapFrame(const FilterChunk& chunk, Banks<Channels>& banks, Shared& shared,
                                            const SubSamples* sub, int i, int n, int swapPhase) noexcept
{
    runFrame<Factor, Channels, true, true>(chunk, banks, shared, sub, i, n, swapPhase);
}

template <int Factor, int Channels, bool Fading>
KOLBRIN_KERNEL_INLINE void runFrames(const FilterChunk& chunk, Banks<Channels>& banks, Shared& shared,
                                     const SubSamples* sub, int from, int to, int begin) noexcept
{
    for (int i = from; i < to; ++i)
        runFrame<Factor, Channels, Fading>(chunk, banks, shared, sub, i, begin + i);
}

template <int Factor, int Channels> __attribute__((noinline)) void runChunk(FilterChunk& chunk) noexcept
{
    Banks<Channels> banks;
    banks.setSections(chunk.oldSections, chunk.newSections);
    banks.loadStates(chunk);
    Shared shared{chunk.crossfadePosition, chunk.crossfadeStep, chunk.mix, chunk.mixTarget,
                  chunk.mixCoefficient};

    // Without a swap and with the fade complete, the position stays at 1.0 throughout.
    const bool steady = chunk.swapAt < 0 && shared.position == 1.0 && capAtOne(1.0 + shared.step) == 1.0;
    const int swapFrame = chunk.swapAt < 0 ? -1 : chunk.swapAt / Factor;

    // Two passes per block, the interpolator's then the filter's, on purpose. The filter is a
    // chain of dependent roundings per section (about 12 cycles a sub-sample), which the core
    // already overlaps across sections and sub-samples; software-pipelining the sections by
    // hand gained nothing. Spreading the interpolator's sums over the filter loop was slower
    // in every form tried: two long dependency chains fill the scheduler, and the register
    // pressure pushes the filter states through memory.
    alignas(32) SubSamples sub[Channels];
    for (int begin = 0; begin < chunk.numFrames; begin += blockFrames)
    {
        const int count = chunk.numFrames - begin < blockFrames ? chunk.numFrames - begin : blockFrames;
        interpolate<Factor, Channels>(chunk, begin, count, sub);

        if (steady)
            runFrames<Factor, Channels, false>(chunk, banks, shared, sub, 0, count, begin);
        else if (swapFrame >= begin && swapFrame < begin + count)
        {
            const int i = swapFrame - begin;
            runFrames<Factor, Channels, true>(chunk, banks, shared, sub, 0, i, begin);
            runSwapFrame<Factor, Channels>(chunk, banks, shared, sub, i, swapFrame,
                                           chunk.swapAt - swapFrame * Factor);
            runFrames<Factor, Channels, true>(chunk, banks, shared, sub, i + 1, count, begin);
        }
        else
            runFrames<Factor, Channels, true>(chunk, banks, shared, sub, 0, count, begin);
    }

    if (chunk.tidyStates)
        banks.tidy();
    banks.storeStates(chunk);
    chunk.crossfadePosition = shared.position;
    chunk.mix = shared.mix;
}

template <int Factor> KOLBRIN_KERNEL_INLINE void runForFactor(FilterChunk& chunk) noexcept
{
    if (chunk.numChannels == 1)
        runChunk<Factor, 1>(chunk);
    else
        runChunk<Factor, 2>(chunk);
}

KOLBRIN_KERNEL_INLINE void runFilterChunk(FilterChunk& chunk) noexcept
{
    switch (chunk.factor)
    {
    case 4:
        runForFactor<4>(chunk);
        break;
    case 2:
        runForFactor<2>(chunk);
        break;
    default:
        runForFactor<1>(chunk);
        break;
    }
}

#undef KOLBRIN_KERNEL_INLINE

} // namespace
} // namespace PMA
