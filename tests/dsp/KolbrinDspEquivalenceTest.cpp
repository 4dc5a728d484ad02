// The shipped kernels against the per-sample reference: every output sample must carry the
// same bits, in every configuration, for every block pattern and every parameter sequence.

#include "KolbrinDspReference.h"
#include "Signals.h"
#include "TestOwner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace PMA
{
namespace
{

// The kernel a KolbrinDsp is steered to. It is a test-side label: expectIdentical turns it into
// the restrictToBaselineKernel flag and then checks which kernel the object really chose.
enum class Kernel
{
    baseline,
    avx2
};

std::vector<Kernel> kernelsToTest()
{
    std::vector<Kernel> kernels{Kernel::baseline};
    // AVX2 joins the list just where the machine supports it; elsewhere the kernel check in
    // expectIdentical would fail instead of the comparison being left out.
    if (avx2KernelSupported())
        kernels.push_back(Kernel::avx2);
    return kernels;
}

const char* name(Kernel k)
{
    return k == Kernel::avx2 ? "avx2" : "baseline";
}

// Called before each block with the block's index and its first sample's index.
using Automation = std::function<void(KolbrinDsp&, int block, long start)>;

// One run to compare. The tests fill it by position, so the order of the members is part of its
// interface.
struct Scenario
{
    std::string name;
    double rate = 48000.0;
    int channels = 2;
    // Needs at least one entry, since the block index is taken modulo the size, and a positive
    // one, since the loop ends only when the start position advances.
    std::vector<int> blockSizes; // used in turn
    // A minimum, not an exact count: the last block runs whole. Length 12000 in blocks of 512
    // gives 24 blocks, 12288 samples.
    long length = 0;
    // May be empty. It is called once per block for the reference and again for each kernel, so it
    // must depend on its arguments alone; a counter kept inside would give each object different
    // parameters.
    Automation automation;
    std::function<double(int channel, long n)> input;
};

// Comparing bits is stricter than ==, which takes -0.0 for 0.0, and it also lets a NaN match an
// identical NaN, which == never does. A float's 32 bits are widened so that both sample types
// share one return type.
template <typename T> std::uint64_t bitsOf(T value)
{
    if constexpr (sizeof(T) == 8)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof(bits));
        return bits;
    }
    else
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof(bits));
        return bits;
    }
}

// Runs the reference and every kernel side by side on the same blocks.
template <typename Sample> void expectIdentical(const Scenario& s)
{
    SCOPED_TRACE(s.name + (sizeof(Sample) == 4 ? ", float" : ", double"));

    const auto kernels = kernelsToTest();
    KolbrinDspReference reference(test::unusedOwner());
    std::vector<std::unique_ptr<KolbrinDsp>> fast;
    for (Kernel kernel : kernels)
    {
        fast.push_back(std::make_unique<KolbrinDsp>(test::unusedOwner()));
        // Together with the assertion below, this keeps a run from comparing the baseline twice
        // under two names.
        fast.back()->restrictToBaselineKernel(kernel == Kernel::baseline);
        fast.back()->prepare(s.rate, 512, s.channels, s.channels);
        ASSERT_EQ(fast.back()->usesAvx2Kernel(), kernel == Kernel::avx2);
    }
    reference.prepare(s.rate, 512, s.channels, s.channels);

    const auto numChannels = static_cast<size_t>(s.channels);
    std::vector<std::vector<Sample>> want(numChannels), got(numChannels);
    std::vector<Sample*> wantPointers(numChannels), gotPointers(numChannels);
    long start = 0;
    for (int block = 0; start < s.length; ++block)
    {
        // The pattern wraps around: with the seven sizes 1, 3, 255, 256, 257, 700, 2, block 9
        // takes index 9 % 7 = 2, so 255 samples.
        const int size = s.blockSizes[static_cast<size_t>(block) % s.blockSizes.size()];
        for (size_t ch = 0; ch < numChannels; ++ch)
        {
            want[ch].resize(static_cast<size_t>(size));
            for (int n = 0; n < size; ++n)
                want[ch][static_cast<size_t>(n)] =
                    static_cast<Sample>(s.input(static_cast<int>(ch), start + n));
            // Taken again for every block, because a resize to a larger block may move the
            // samples.
            wantPointers[ch] = want[ch].data();
        }
        // The reference works in place and overwrites its input, so a copy must be kept before it
        // runs; each kernel then starts from the same samples.
        const auto input = want;
        if (s.automation)
            s.automation(reference, block, start);
        reference.process(size, wantPointers.data(), wantPointers.data());

        for (size_t k = 0; k < kernels.size(); ++k)
        {
            got = input;
            for (size_t ch = 0; ch < numChannels; ++ch)
                gotPointers[ch] = got[ch].data();
            // Same block and start as the reference got, and before process as there, so a change
            // lands on the same sample in every object.
            if (s.automation)
                s.automation(*fast[k], block, start);
            fast[k]->process(size, gotPointers.data(), gotPointers.data());

            // The first differing sample ends this run. The objects keep their state between
            // blocks, so whatever followed a difference would say little more.
            for (size_t ch = 0; ch < numChannels; ++ch)
                for (size_t n = 0; n < static_cast<size_t>(size); ++n)
                    ASSERT_EQ(bitsOf(got[ch][n]), bitsOf(want[ch][n]))
                        << name(kernels[k]) << " kernel, channel " << ch << ", sample "
                        << start + static_cast<long>(n) << ": " << got[ch][n] << " instead of "
                        << want[ch][n];
        }
        start += size;
    }
}

void expectIdenticalEverywhere(const Scenario& s)
{
    // A fatal assertion leaves just the call it fails in, so the double run still takes place
    // after a float mismatch.
    expectIdentical<float>(s);
    expectIdentical<double>(s);
}

double noiseInput(int channel, long n)
{
    // Cheap deterministic noise, a different sequence per channel.
    std::uint32_t x =
        static_cast<std::uint32_t>(n) * 2654435761u + static_cast<std::uint32_t>(channel) * 40503u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    // The top 24 bits give multiples of 2^-24 in [-0.5, 0.5), which a float holds exactly, so the
    // float and double runs get the same signal. Sample 0 of channel 0 hashes to 0 and yields
    // -0.5.
    return static_cast<double>(x >> 8) / 16777216.0 - 0.5;
}

// Switch changes every block: a redesign per block, most of them while a crossfade runs.
void automateEverything(KolbrinDsp& dsp, int block, long /*start*/)
{
    // Parameters 1, 2 and 3 take turns while the value steps through 0 to 10 in a scrambled order:
    // block 4 sets parameter 2 to 28 % 11 = 6. As 7 and 11 share no factor, eleven blocks in a row
    // use eleven different values.
    dsp.setParameter(1 + block % 3, static_cast<float>((block * 7) % 11));
    // Parameter 0 alternates every fifth block: 0 at block 4, 1 at block 9, 0 again at block 14.
    if (block % 5 == 4)
        dsp.setParameter(0, (block / 5) % 2 == 0 ? 0.0f : 1.0f);
}

const std::vector<double> rates{44100.0, 48000.0, 96000.0, 192000.0};
const std::vector<std::vector<int>> blockPatterns{{1}, {37}, {512}, {4096}, {1, 3, 255, 256, 257, 700, 2}};

std::string patternName(const std::vector<int>& pattern)
{
    std::string text;
    for (int size : pattern)
        text += (text.empty() ? "" : ",") + std::to_string(size);
    return text;
}

TEST(KolbrinDspEquivalence, SteadyNoiseInEveryConfiguration)
{
    for (double rate : rates)
        for (int channels : {1, 2, 3})
            for (const auto& pattern : blockPatterns)
            {
                Scenario s{"steady " + std::to_string(rate) + " Hz, " + std::to_string(channels) +
                               " channels, blocks " + patternName(pattern),
                           rate,
                           channels,
                           pattern,
                           12000,
                           [](KolbrinDsp& dsp, int block, long)
                           {
                               // The one parameter change comes before the first sample, and the
                               // rest of the run is left alone.
                               if (block == 0)
                                   dsp.setParameter(2, 3.0f);
                           },
                           noiseInput};
                expectIdenticalEverywhere(s);
            }
}

TEST(KolbrinDspEquivalence, RedesignsEveryBlockAndPowerToggles)
{
    for (double rate : rates)
        for (int channels : {1, 2, 5, 8})
            for (const auto& pattern : {std::vector<int>{1}, std::vector<int>{97}, std::vector<int>{512},
                                        std::vector<int>{4096, 13, 600}})
            {
                // One-sample blocks change a parameter at every sample, so 2000 samples already
                // bring 2000 changes; blocks of 97 need the 30000 samples to reach 310.
                Scenario s{"automated " + std::to_string(rate) + " Hz, " + std::to_string(channels) +
                               " channels, blocks " + patternName(pattern),
                           rate,
                           channels,
                           pattern,
                           pattern[0] == 1 ? 2000 : 30000,
                           automateEverything,
                           noiseInput};
                expectIdenticalEverywhere(s);
            }
}

TEST(KolbrinDspEquivalence, NonFiniteInputAndSilence)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double rate : rates)
        for (int channels : {1, 2, 3})
        {
            Scenario s{"non-finite " + std::to_string(rate) + " Hz, " + std::to_string(channels) +
                           " channels",
                       rate,
                       channels,
                       {200, 1, 511, 64},
                       30000,
                       automateEverything,
                       [=](int channel, long n) -> double
                       {
                           // One sample later in each further channel, so the channels do not turn
                           // bad at the same position.
                           if (n == 3000 + channel)
                               return nan;
                           // Opposite signs at the same sample, so a mix-up between channels would
                           // show.
                           if (n == 9000)
                               return channel == 0 ? inf : -inf;
                           // 8999 exact zeros, long after the bad samples, followed by noise
                           // again, so the way into silence and the way out are both compared.
                           if (n > 15000 && n < 24000)
                               return 0.0;
                           return noiseInput(channel, n);
                       }};
            expectIdenticalEverywhere(s);
        }
}

TEST(KolbrinDspEquivalence, LongSilenceWithPowerOnAndOff)
{
    for (bool powerOn : {true, false})
        for (double rate : {48000.0, 192000.0})
        {
            Scenario s{std::string("silence, power ") + (powerOn ? "on " : "off ") + std::to_string(rate) +
                           " Hz",
                       rate,
                       2,
                       {512},
                       static_cast<long>(rate * 20),
                       [=](KolbrinDsp& dsp, int block, long)
                       {
                           if (block == 0)
                               dsp.setParameter(0, powerOn ? 1.0f : 0.0f);
                       },
                       [=](int channel, long n)
                       { return n < static_cast<long>(rate / 2) ? noiseInput(channel, n) : 0.0; }};
            expectIdenticalEverywhere(s);
        }
}

TEST(KolbrinDspEquivalence, FastestKernelIsChosenAndBaselineCanBeForced)
{
    // Which kernels the tests above compared, for the log.
    std::printf("AVX2 kernel %s on this machine\n", avx2KernelSupported() ? "tested" : "not available");

    KolbrinDsp dsp(test::unusedOwner());
    dsp.prepare(48000.0, 512, 2, 2);
    // Holds on any machine: without AVX2 both sides are false.
    EXPECT_EQ(dsp.usesAvx2Kernel(), avx2KernelSupported());
    // The restriction must act at once, without another prepare, and so must lifting it below.
    dsp.restrictToBaselineKernel(true);
    EXPECT_FALSE(dsp.usesAvx2Kernel());
    dsp.prepare(96000.0, 512, 2, 2); // a new preparation keeps the restriction
    EXPECT_FALSE(dsp.usesAvx2Kernel());
    dsp.restrictToBaselineKernel(false);
    EXPECT_EQ(dsp.usesAvx2Kernel(), avx2KernelSupported());
}

} // namespace
} // namespace PMA
