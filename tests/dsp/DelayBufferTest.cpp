/*
 * Checks a delay line that keeps the newest samples of each channel and can be written in three
 * ways: one sample at a time with readDelayed, one at a time with a view of the window, or in
 * blocks through reserve and commit. All of them work on the same history, which starts as zeros.
 * The last test covers replacing a buffer while its predecessor stays reachable.
 */
#include "DelayBuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace PMA
{
namespace
{

TEST(DelayBuffer, EmptyBufferHasNoChannels)
{
    DelayBuffer empty;
    EXPECT_EQ(empty.getNumChannels(), 0);
    EXPECT_EQ(empty.getLength(), 0);
    EXPECT_EQ(empty.getPrevious(), nullptr);
    // Clearing must also work when there is no storage.
    empty.clear();
}

TEST(DelayBuffer, ReadAtFullDelayGivesZerosThenExactInput)
{
    DelayBuffer delay(2, 16);
    for (int n = 0; n < 100; ++n)
    {
        const double x0 = 1.0 + n * 0.1;
        const double x1 = -3.0 - n;
        // Writes the sample and returns the one from 16 calls earlier: call 16 gives back the 1.0
        // of call 0. The channels get different signals, so mixing them up would show.
        const double y0 = delay.readDelayed(0, x0);
        const double y1 = delay.readDelayed(1, x1);
        if (n < 16)
        {
            EXPECT_EQ(y0, 0.0);
            EXPECT_EQ(y1, 0.0);
        }
        else
        {
            EXPECT_EQ(y0, 1.0 + (n - 16) * 0.1);
            EXPECT_EQ(y1, -3.0 - (n - 16));
        }
    }

    // After clearing, the old samples are gone: 16 calls return zeros, and the next returns the
    // first 5.0.
    delay.clear();
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(delay.readDelayed(0, 5.0), 0.0);
    EXPECT_EQ(delay.readDelayed(0, 6.0), 5.0);
}

TEST(DelayBuffer, WindowHoldsNewestSamplesOldestFirst)
{
    constexpr int length = 5;
    DelayBuffer history(1, length);
    for (int n = 1; n <= 13; ++n)
    {
        const double* window = history.writeWindow(0, n);
        for (int k = 0; k < length; ++k)
        {
            // The newest sample is last, and places not yet written hold zeros: after n = 2 the
            // window is 0 0 0 1 2.
            const int expected = n - k > 0 ? n - k : 0;
            EXPECT_EQ(window[length - 1 - k], expected) << "n " << n << " k " << k;
        }
    }
}

TEST(DelayBuffer, BlocksOfAnySizeKeepTheHistoryInFrontOfThem)
{
    // Blocks written in one go see the channel's newest samples just before them, also when
    // the window has to move back to the front of its storage, and mix with single writes.
    constexpr int length = 33;
    DelayBuffer history(2, length);
    std::vector<double> written[2];
    const int sizes[] = {1, 7, 256, 512, 3, 511, 1, 100, 512, 2};
    // Counts on across both channels and is never zero, so every sample is unique and differs from
    // the initial silence.
    double next = 1.0;
    for (int round = 0; round < 6; ++round)
        for (int size : sizes)
            for (int ch = 0; ch < 2; ++ch)
            {
                // The history lies directly in front of the returned pointer: block[-1] is the
                // newest sample and block[-33] the oldest. commit() then makes the new samples
                // part of it.
                double* block = history.reserve(ch, size);
                auto& past = written[ch];
                for (int k = 1; k <= length; ++k)
                {
                    const auto n = static_cast<long>(past.size()) - k;
                    ASSERT_EQ(block[-k], n >= 0 ? past[static_cast<size_t>(n)] : 0.0)
                        << "size " << size << " k " << k;
                }
                for (int n = 0; n < size; ++n)
                    past.push_back(block[n] = next++);
                history.commit(ch, size);

                // A single write between blocks must continue the same history; it returns the
                // sample 33 places back.
                const double delayed = history.readDelayed(ch, next);
                EXPECT_EQ(delayed, past.size() >= length ? past[past.size() - length] : 0.0);
                past.push_back(next++);
            }
}

TEST(DelayBuffer, ReallocationKeepsAChainOfAtMostTwo)
{
    auto buffer = std::make_unique<DelayBuffer>();
    // Kept only to compare addresses. The second reallocation frees this buffer, so the pointer
    // must not be followed after that.
    const DelayBuffer* first = buffer.get();

    DelayBuffer::reallocate(buffer, 2, 16);
    const DelayBuffer* second = buffer.get();
    EXPECT_EQ(second->getPrevious(), first);
    EXPECT_EQ(second->getNumChannels(), 2);
    EXPECT_EQ(second->getLength(), 16);

    DelayBuffer::reallocate(buffer, 1, 33);
    EXPECT_EQ(buffer->getPrevious(), second);
    EXPECT_EQ(buffer->getPrevious()->getPrevious(), nullptr); // the first one is freed
    EXPECT_EQ(buffer->getNumChannels(), 1);
    EXPECT_EQ(buffer->getLength(), 33);

    for (int n = 0; n < 33; ++n)
        EXPECT_EQ(buffer->readDelayed(0, 1.0), 0.0); // a new buffer starts silent
}

} // namespace
} // namespace PMA
