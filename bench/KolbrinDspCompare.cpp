// The shipped audio path against the per-sample reference, measured in the same run: ns per
// frame, real-time factor (audio time / processing time) and speed-up, per rate, precision,
// channel count and kind of signal; the cost of short blocks; the cost of one redesign.
// Each figure is the best of several interleaved rounds, so that a busy machine hurts
// every implementation alike.

#include "KolbrinDspReference.h"
#include "LadderDesign.h"
#include "TestOwner.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{

using namespace PMA;
using Clock = std::chrono::steady_clock;

enum class Implementation
{
    reference,
    baseline,
    avx2
};

const char* label(Implementation i)
{
    static const char* const names[] = {"reference", "sse2", "avx2"};
    return names[static_cast<int>(i)];
}

enum class Signal
{
    steady,
    crossfading,
    silence
};

const char* label(Signal s)
{
    static const char* const names[] = {"steady", "crossfading", "silence"};
    return names[static_cast<int>(s)];
}

std::unique_ptr<KolbrinDsp> makeDsp(Implementation i)
{
    if (i == Implementation::reference)
        return std::make_unique<KolbrinDspReference>(test::unusedOwner());
    auto dsp = std::make_unique<KolbrinDsp>(test::unusedOwner());
    dsp->restrictToBaselineKernel(i == Implementation::baseline);
    return dsp;
}

template <typename Sample> struct Audio
{
    Audio(int channels, int frames)
        : source(static_cast<size_t>(channels)), work(source.size()), pointers(source.size())
    {
        std::uint32_t seed = 1;
        for (auto& channel : source)
        {
            channel.resize(static_cast<size_t>(frames));
            for (auto& s : channel)
            {
                seed = seed * 1664525u + 1013904223u;
                s = static_cast<Sample>(static_cast<double>(seed >> 8) / 16777216.0 - 0.5);
            }
        }
        work = source;
        for (size_t ch = 0; ch < work.size(); ++ch)
            pointers[ch] = work[ch].data();
    }

    void refill(bool silent)
    {
        for (size_t ch = 0; ch < work.size(); ++ch)
            if (silent)
                std::fill(work[ch].begin(), work[ch].end(), Sample(0));
            else
                std::memcpy(work[ch].data(), source[ch].data(), work[ch].size() * sizeof(Sample));
    }

    // The channels from frame `offset` on, processed in place.
    Sample* const* at(int offset)
    {
        for (size_t ch = 0; ch < work.size(); ++ch)
            pointers[ch] = work[ch].data() + offset;
        return pointers.data();
    }

    std::vector<std::vector<Sample>> source, work;
    std::vector<Sample*> pointers;
};

struct Case
{
    double rate;
    int channels;
    Signal signal;
    int blockSize;
};

// One running instance per implementation, kept across rounds.
template <typename Sample> struct Runner
{
    Runner(Implementation i, const Case& c)
        : dsp(makeDsp(i)),
          blocksPerBatch(c.signal == Signal::crossfading ? 1 : std::max(1, batchFrames / c.blockSize)),
          audio(c.channels, c.blockSize * blocksPerBatch), config(c)
    {
        dsp->prepare(c.rate, 512, c.channels, c.channels);
        dsp->setParameter(1, 5.0f);
        dsp->setParameter(2, 4.0f);
        if (c.signal == Signal::silence)
        {
            // LowCut "Off" decays slowest: poles at a few hertz. After 30 s of silence the
            // states have reached the range where they are set to zero.
            dsp->setParameter(1, 0.0f);
            run(0.5, false);
            run(30.0, true);
        }
        else
            run(0.2, false);
    }

    void run(double seconds, bool silent)
    {
        const long batches = static_cast<long>(seconds * config.rate / (config.blockSize * blocksPerBatch));
        for (long b = 0; b < batches; ++b)
        {
            audio.refill(silent);
            for (int k = 0; k < blocksPerBatch; ++k)
                dsp->process(config.blockSize, audio.at(k * config.blockSize),
                             audio.at(k * config.blockSize));
        }
    }

    // Processing time only. A clock read costs tens of nanoseconds, as much as a whole
    // 1-sample call, so a batch of calls is timed with one pair of reads, its input
    // refilled for the whole batch beforehand. A redesign must stay outside the interval,
    // so a crossfading run times each call on its own; its calls are long.
    double measureNsPerFrame(double seconds)
    {
        const long frames = std::max(1L, static_cast<long>(seconds * config.rate));
        const long batches = std::max(1L, frames / (static_cast<long>(config.blockSize) * blocksPerBatch));
        Clock::duration total{};
        for (long b = 0; b < batches; ++b)
        {
            if (config.signal == Signal::crossfading)
                dsp->setParameter(1 + static_cast<int>(block % 2), static_cast<float>((block * 3) % 10 + 1));
            ++block;
            audio.refill(config.signal == Signal::silence);
            const auto t0 = Clock::now();
            for (int k = 0; k < blocksPerBatch; ++k)
            {
                auto* channels = audio.at(k * config.blockSize);
                dsp->process(config.blockSize, channels, channels);
            }
            total += Clock::now() - t0;
        }
        return std::chrono::duration<double, std::nano>(total).count() /
               (static_cast<double>(batches) * blocksPerBatch * config.blockSize);
    }

    static constexpr int batchFrames = 4096;

    std::unique_ptr<KolbrinDsp> dsp;
    int blocksPerBatch;
    Audio<Sample> audio;
    Case config;
    long block = 0;
};

std::vector<Implementation> implementations()
{
    std::vector<Implementation> list{Implementation::reference, Implementation::baseline};
    if (avx2KernelSupported())
        list.push_back(Implementation::avx2);
    return list;
}

template <typename Sample> std::vector<double> bestOf(const Case& c, int rounds, double seconds)
{
    std::vector<std::unique_ptr<Runner<Sample>>> runners;
    for (auto i : implementations())
        runners.push_back(std::make_unique<Runner<Sample>>(i, c));
    std::vector<double> best(runners.size(), 1e300);
    for (int r = 0; r < rounds; ++r)
        for (size_t k = 0; k < runners.size(); ++k)
            best[k] = std::min(best[k], runners[k]->measureNsPerFrame(seconds));
    return best;
}

template <typename Sample> void printCase(const Case& c)
{
    const auto ns = bestOf<Sample>(c, 5, 0.1);
    std::printf("%7.0f Hz  %-6s  %-6s  %-11s", c.rate, sizeof(Sample) == 4 ? "float" : "double",
                c.channels == 1 ? "mono" : "stereo", label(c.signal));
    const double frameNs = 1e9 / c.rate;
    for (size_t k = 0; k < ns.size(); ++k)
    {
        std::printf("  | %7.2f ns  x%6.0f", ns[k], frameNs / ns[k]);
        if (k > 0)
            std::printf("  %5.2fx", ns[0] / ns[k]);
    }
    std::printf("\n");
}

void printHeader()
{
    std::printf("%-40s", "rate        precision channels signal");
    for (auto i : implementations())
        std::printf("  | %-17s%s", label(i), i == Implementation::reference ? "" : "  speed-up");
    std::printf("\n");
}

void shortBlocks()
{
    std::printf("\nShort blocks, ns per frame (best of 5), 1-sample blocks against 512-sample blocks:\n");
    for (double rate : {48000.0, 192000.0})
        for (int channels : {1, 2})
            for (auto i : implementations())
            {
                double perFrame[2] = {};
                int k = 0;
                for (int blockSize : {1, 512})
                {
                    Runner<float> runner(i, {rate, channels, Signal::steady, blockSize});
                    double best = 1e300;
                    for (int r = 0; r < 5; ++r)
                        best = std::min(best, runner.measureNsPerFrame(0.1));
                    perFrame[k++] = best;
                }
                std::printf("%7.0f Hz  float  %-6s  %-9s  1: %7.2f ns  512: %7.2f ns  ratio %.2f\n", rate,
                            channels == 1 ? "mono" : "stereo", label(i), perFrame[0], perFrame[1],
                            perFrame[0] / perFrame[1]);
            }
}

void redesign()
{
    // The redesign that a switch change starts, through the parameter path.
    KolbrinDsp dsp(test::unusedOwner());
    std::printf("\nOne redesign (setParameter of a filter switch), mean of 2000:\n");
    for (double rate : {44100.0, 48000.0, 96000.0, 192000.0})
    {
        dsp.prepare(rate, 512, 2, 2);
        double best = 1e300;
        for (int r = 0; r < 5; ++r)
        {
            const auto t0 = Clock::now();
            for (int n = 0; n < 2000; ++n)
                dsp.setParameter(1 + n % 3, static_cast<float>(n % 11));
            best =
                std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / 2000);
        }
        std::printf("%7.0f Hz  %.2f us\n", rate, best);
    }
}

} // namespace

// Optional argument: one sample rate, to measure only that part of the table, or "short" for
// the short blocks alone.
int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "short") == 0)
    {
        shortBlocks();
        return 0;
    }
    const double onlyRate = argc > 1 ? std::atof(argv[1]) : 0.0;
    std::printf("Kolbrin audio path, blocks of 512 frames; avx2 kernel %s on this machine\n\n",
                avx2KernelSupported() ? "available" : "not available");
    printHeader();
    for (double rate : {44100.0, 48000.0, 96000.0, 192000.0})
        for (int channels : {1, 2})
            for (Signal signal : {Signal::steady, Signal::crossfading, Signal::silence})
            {
                if (onlyRate > 0.0 && rate != onlyRate)
                    continue;
                printCase<float>({rate, channels, signal, 512});
                printCase<double>({rate, channels, signal, 512});
            }
    if (onlyRate > 0.0)
        return 0;
    shortBlocks();
    redesign();
    return 0;
}
