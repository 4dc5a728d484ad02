#include "KolbrinDspProbe.h"
#include "ProcessHelpers.h"
#include "Signals.h"
#include "TestOwner.h"

#include <gtest/gtest.h>

#include <map>

namespace PMA
{
namespace
{

// Processes mono noise one sample at a time, applying parameter changes before the samples
// named in `changes`, and records on which samples a bank swap happened.
struct Recording
{
    std::vector<double> output;
    std::vector<std::size_t> swaps;
};

Recording record(double rate, std::size_t length,
                 const std::multimap<std::size_t, std::pair<int, float>>& changes)
{
    KolbrinDsp dsp(test::unusedOwner());
    const KolbrinDspProbe probe(dsp);
    dsp.prepare(rate, 512, 1, 1);

    const auto input = test::noise(length, 5);
    Recording result;
    for (std::size_t n = 0; n < length; ++n)
    {
        const auto [first, last] = changes.equal_range(n);
        for (auto it = first; it != last; ++it)
            dsp.setParameter(it->second.first, it->second.second);

        const bool wasPending = probe.targetPending();
        double sample = input[n];
        double* channels[] = {&sample};
        dsp.process(1, channels, channels);
        result.output.push_back(sample);
        if (wasPending && !probe.targetPending())
            result.swaps.push_back(n);
    }
    return result;
}

TEST(KolbrinDspCrossfade, RedesignDuringACrossfadeWaitsForItsEnd)
{
    // 48 kHz runs at 4x: one crossfade is 9600 sub-samples, 2400 samples.
    const auto withRedesigns = record(48000.0, 6000, {{100, {1, 5.0f}}, {3000, {2, 3.0f}}});
    EXPECT_EQ(withRedesigns.swaps, (std::vector<std::size_t>{0, 2400, 4800}));

    // Until the swap the old response plays on, unchanged; right after it the new one fades in.
    const auto without = record(48000.0, 6000, {});
    EXPECT_EQ(without.swaps, (std::vector<std::size_t>{0}));
    for (std::size_t n = 0; n <= 2400; ++n)
        ASSERT_EQ(withRedesigns.output[n], without.output[n]) << n;
    EXPECT_NE(withRedesigns.output[2410], without.output[2410]);
}

TEST(KolbrinDspCrossfade, FiftyMillisecondsAtEveryRate)
{
    // 50 ms at every rate: the second design is swapped in one crossfade after the first.
    for (const auto& [rate, samples] :
         {std::pair<double, std::size_t>{44100.0, 2205}, {96000.0, 4800}, {192000.0, 9600}})
    {
        const auto r = record(rate, samples + 100, {{10, {3, 1.0f}}});
        EXPECT_EQ(r.swaps, (std::vector<std::size_t>{0, samples})) << rate;
    }
}

TEST(KolbrinDspCrossfade, ADesignReplacedBeforeItsSwapIsNeverHeard)
{
    const auto replaced = record(48000.0, 5000, {{100, {1, 5.0f}}, {200, {1, 7.0f}}});
    const auto direct = record(48000.0, 5000, {{200, {1, 7.0f}}});
    EXPECT_EQ(replaced.swaps, direct.swaps);
    EXPECT_EQ(replaced.output, direct.output);
}

TEST(KolbrinDspCrossfade, AfterTheCrossfadeOnlyTheNewDesignIsHeard)
{
    // One instance changes its design late, the other at once; once both crossfades are
    // over and the new bank's start-up has died away, both play the same.
    const auto late = record(48000.0, 12000, {{3000, {1, 5.0f}}});
    const auto early = record(48000.0, 12000, {{0, {1, 5.0f}}});
    ASSERT_EQ(late.swaps, (std::vector<std::size_t>{0, 3000}));
    for (std::size_t n = 8000; n < 12000; ++n)
        ASSERT_NEAR(late.output[n], early.output[n], 1e-9) << n;
}

} // namespace
} // namespace PMA
