/*
 * Checks a per-channel sample history in its two uses, as a fixed delay and as a sliding window,
 * and how it is replaced by one of another size. Reallocation links the old buffer behind the new
 * one instead of freeing it at once, and frees the one before that.
 */
#include "DelayBuffer.h"

#include <gtest/gtest.h>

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
        // Each call stores its input and returns the one from 16 calls earlier on the same
        // channel.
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

    delay.clear();
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(delay.readDelayed(0, 5.0), 0.0);
    // The first 5.0 written after the clear comes out at the seventeenth call.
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
            // Positions not yet written read as zero: after n = 3 the window is 0, 0, 1, 2, 3.
            const int expected = n - k > 0 ? n - k : 0;
            EXPECT_EQ(window[length - 1 - k], expected) << "n " << n << " k " << k;
        }
    }
}

TEST(DelayBuffer, ReallocationKeepsAChainOfAtMostTwo)
{
    auto buffer = std::make_unique<DelayBuffer>();
    const DelayBuffer* first = buffer.get();

    DelayBuffer::reallocate(buffer, 2, 16);
    // Kept to show that the next reallocation moves this buffer into the previous position.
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
