// Cost of the signal processing: process per sample (stereo, both precisions, at the common
// rates) in steady state, while crossfading to a new design, and in a long silence after a
// signal, when the filter states decay toward the subnormal range; and one filter design.

#include "KolbrinDsp.h"
#include "LadderDesign.h"
#include "TestOwner.h"
#include "UpsamplerDesign.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{

using namespace PMA;

// Block length in frames and channel count shared by the audio benchmarks below; the reported
// per-sample figures divide by blockSize, so it can change without touching them.
constexpr int blockSize = 512;
constexpr int numChannels = 2;

// Holds one block of both channels for in-place processing. channels() rebuilds the pointer table
// on each call, so a moved or copied Stereo still hands out its own buffers.
template <typename Sample> struct Stereo
{
    Stereo() : left(blockSize), right(blockSize) {}

    void fillNoise(std::uint32_t& seed)
    {
        for (int n = 0; n < blockSize; ++n)
        {
            // Unsigned arithmetic wraps modulo 2^32. The upper 24 bits give values from -0.5 up to
            // but not including 0.5, which a float holds exactly, so both precisions get the same
            // input: seed 1 becomes 1015568748, shifted to 3967065, and gives about -0.2635.
            seed = seed * 1664525u + 1013904223u;
            left[static_cast<size_t>(n)] =
                static_cast<Sample>(static_cast<double>(seed >> 8) / 16777216.0 - 0.5);
            right[static_cast<size_t>(n)] =
                static_cast<Sample>(-0.5 * static_cast<double>(left[static_cast<size_t>(n)]));
        }
    }

    // Needed before each silent block, because process writes its output over the input and the
    // filter tail would otherwise be fed back in.
    void fillSilence()
    {
        std::fill(left.begin(), left.end(), Sample(0));
        std::fill(right.begin(), right.end(), Sample(0));
    }

    Sample* const* channels()
    {
        pointers[0] = left.data();
        pointers[1] = right.data();
        return pointers;
    }

    std::vector<Sample> left, right;
    Sample* pointers[numChannels] = {};
};

std::unique_ptr<KolbrinDsp> preparedDsp(double rate)
{
    auto dsp = std::make_unique<KolbrinDsp>(test::unusedOwner());
    dsp->prepare(rate, blockSize, numChannels, numChannels);
    // Set after prepare, which can return the switches to their defaults. The values are raw
    // positions, not normalised ones.
    dsp->setParameter(1, 5.0f);
    dsp->setParameter(2, 4.0f);
    return dsp;
}

template <typename Sample>
void runBlocks(KolbrinDsp& dsp, Stereo<Sample>& audio, double seconds, bool silent, std::uint32_t& seed)
{
    // Truncates to whole blocks: 0.2 s at 48000 Hz is 18.75, so 18 blocks run, and 0 s runs none.
    const auto numBlocks = static_cast<long>(seconds * dsp.sampleRate / blockSize);
    for (long b = 0; b < numBlocks; ++b)
    {
        if (silent)
            audio.fillSilence();
        else
            audio.fillNoise(seed);
        dsp.process(blockSize, audio.channels(), audio.channels());
    }
}

void reportPerSample(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * blockSize);
    // The library multiplies by the iterations, divides by the time and inverts, which gives
    // seconds per frame with both channels included: an iteration of 5.12 us shows as 10 ns.
    state.counters["per_sample"] =
        benchmark::Counter(static_cast<double>(blockSize),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Noise through settled filters: the usual case.
template <typename Sample> void steadyState(benchmark::State& state)
{
    const double rate = static_cast<double>(state.range(0));
    auto dsp = preparedDsp(rate);
    Stereo<Sample> audio;
    std::uint32_t seed = 1;
    runBlocks(*dsp, audio, 0.2, false, seed);

    for (auto _ : state)
    {
        audio.fillNoise(seed);
        dsp->process(blockSize, audio.channels(), audio.channels());
        benchmark::DoNotOptimize(audio.left.data());
    }
    reportPerSample(state);
}

// A new design every 50 ms, so a crossfade is always running; includes the redesigns.
template <typename Sample> void crossfading(benchmark::State& state)
{
    const double rate = static_cast<double>(state.range(0));
    auto dsp = preparedDsp(rate);
    Stereo<Sample> audio;
    std::uint32_t seed = 1;
    runBlocks(*dsp, audio, 0.2, false, seed);

    // One more than the whole blocks in 50 ms, so the divisor below cannot be 0: 48000 Hz gives
    // 4.6875, truncated to 4, plus 1 is 5 blocks, about 53 ms.
    const long blocksPerFade = static_cast<long>(0.05 * rate / blockSize) + 1;
    long block = 0;
    int position = 0;
    for (auto _ : state)
    {
        if (block++ % blocksPerFade == 0)
            dsp->setParameter(1, static_cast<float>(position++ % numLowCutPositions));
        audio.fillNoise(seed);
        dsp->process(blockSize, audio.channels(), audio.channels());
        benchmark::DoNotOptimize(audio.left.data());
    }
    reportPerSample(state);
}

// Silence after a signal, once the slowest filter mode has decayed toward the subnormal
// range (state.range(1) seconds of silence before timing starts; power on or off).
template <typename Sample> void silenceAfterSignal(benchmark::State& state)
{
    const double rate = static_cast<double>(state.range(0));
    const double silenceSeconds = static_cast<double>(state.range(1));
    auto dsp = preparedDsp(rate);
    dsp->setParameter(1, 0.0f); // LowCut "Off" has the slowest decay: poles at a few hertz
    dsp->setParameter(0, state.range(2) != 0 ? 1.0f : 0.0f);
    Stereo<Sample> audio;
    std::uint32_t seed = 1;
    runBlocks(*dsp, audio, 0.5, false, seed);
    // With 0 s this runs no block and timing starts right at the signal's tail. The timed loop
    // goes on feeding silence, so the decay continues while it is measured.
    runBlocks(*dsp, audio, silenceSeconds, true, seed);

    for (auto _ : state)
    {
        audio.fillSilence();
        dsp->process(blockSize, audio.channels(), audio.channels());
        benchmark::DoNotOptimize(audio.left.data());
    }
    reportPerSample(state);
}

void designOne(benchmark::State& state)
{
    int position = 0;
    for (auto _ : state)
    {
        // Varies the switches so that the mean covers many designs: the HiCut index moves on once
        // per 11 designs, so positions 0 to 10 use 0 and 11 to 21 use 1.
        auto design = designLadder(position % numLowCutPositions, (position / 11) % numHiCutPositions,
                                   position % numImpedancePositions, 48000.0, 4);
        benchmark::DoNotOptimize(design.sections.data());
        ++position;
    }
}

void upsamplerDesign(benchmark::State& state)
{
    UpsamplerCoefficients coefficients{};
    for (auto _ : state)
    {
        designUpsampler(static_cast<int>(state.range(0)), coefficients);
        benchmark::DoNotOptimize(&coefficients[0][0]);
    }
}

void rates(benchmark::internal::Benchmark* b)
{
    for (int rate : {44100, 48000, 96000, 192000})
        b->Arg(rate);
}

} // namespace

BENCHMARK(steadyState<float>)->Apply(rates);
BENCHMARK(steadyState<double>)->Apply(rates);
BENCHMARK(crossfading<float>)->Apply(rates);
BENCHMARK(crossfading<double>)->Apply(rates);
// The argument order is rate, seconds of silence, power, as silenceAfterSignal reads them by
// index; the product gives 2 x 4 x 2 = 16 runs.
BENCHMARK(silenceAfterSignal<float>)->ArgsProduct({{48000, 192000}, {0, 60, 150, 300}, {1, 0}});
BENCHMARK(silenceAfterSignal<double>)->ArgsProduct({{48000}, {300}, {1, 0}});
BENCHMARK(designOne);
BENCHMARK(upsamplerDesign)->Arg(1)->Arg(2)->Arg(4);

BENCHMARK_MAIN();
