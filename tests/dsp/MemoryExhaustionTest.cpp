#include "KolbrinDspProbe.h"
#include "LadderDesign.h"
#include "ProcessHelpers.h"
#include "Signals.h"
#include "TestOwner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

// This test binary's allocator can be told to fail, to show what the DSP does when memory
// runs out on the audio thread. Off by default, so nothing else notices it.
namespace
{
std::atomic<bool> failAllocations{false};
}

void* operator new(std::size_t size)
{
    if (failAllocations.load())
        throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace PMA
{
namespace
{

struct AllocationFailure
{
    AllocationFailure() { failAllocations = true; }
    ~AllocationFailure() { failAllocations = false; }
    AllocationFailure(const AllocationFailure&) = delete;
    AllocationFailure& operator=(const AllocationFailure&) = delete;
};

TEST(MemoryExhaustion, RedesignNeedsNoMemory)
{
    KolbrinDsp dsp(test::unusedOwner());
    const KolbrinDspProbe probe(dsp);
    dsp.prepare(48000.0, 512, 2, 2);
    dsp.setParameter(1, 5.0f);
    test::run<double>(dsp, {test::noise(8), test::noise(8)}, 8);
    ASSERT_FALSE(probe.targetPending());

    // With every allocation failing, switch changes still design, in full.
    {
        const AllocationFailure failure;
        dsp.setParameter(2, 3.0f);
        EXPECT_TRUE(probe.targetPending());
        EXPECT_EQ(probe.targetSections(), designLadder(5, 3, 0, 48000.0, 4).sections);

        dsp.setParameter(3, 1.0f);
        EXPECT_EQ(probe.targetSections(), designLadder(5, 3, 1, 48000.0, 4).sections);
    }
}

TEST(MemoryExhaustion, PrepareKeepsTheBuffersAndTriesAgain)
{
    KolbrinDsp dsp(test::unusedOwner());
    const KolbrinDspProbe probe(dsp);
    dsp.prepare(48000.0, 512, 2, 2);
    dsp.setParameter(1, 5.0f);
    const DelayBuffer* dryBefore = &probe.dryDelay();
    const auto target = probe.targetSections();

    {
        const AllocationFailure failure;
        EXPECT_NO_THROW(dsp.prepare(96000.0, 512, 1, 1));
    }

    // Still the old buffers and design, but never more channels than the host now has.
    EXPECT_EQ(&probe.dryDelay(), dryBefore);
    EXPECT_EQ(probe.targetSections(), target);
    EXPECT_EQ(probe.oversamplingFactor(), 4);
    const auto input = test::noise(64);
    const auto out = test::run<double>(dsp, {input}, 64, true);
    for (std::size_t n = 0; n < 64; ++n)
        ASSERT_EQ(out[0][n], test::delayed(input, n));

    dsp.prepare(96000.0, 512, 1, 1);
    EXPECT_NE(&probe.dryDelay(), dryBefore);
    EXPECT_EQ(probe.dryDelay().getNumChannels(), 1);
    EXPECT_EQ(probe.oversamplingFactor(), 2);
    EXPECT_EQ(dsp.sampleRate, 96000.0);
}

} // namespace
} // namespace PMA
