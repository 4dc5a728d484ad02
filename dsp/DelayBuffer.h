#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace PMA
{

// Multichannel delay line of doubles kept as a linear window: each channel holds its newest
// `length` samples contiguously, oldest first, followed by room for `appendCapacity` more.
// Writing moves the window forward; when the room runs out the window is copied back to the
// front. A block of new samples can so be written in one go and read together with the
// history that precedes it, as one unbroken array.
class DelayBuffer
{
public:
    // Largest number of samples that one `reserve` can make room for.
    static constexpr int appendCapacity = 512;

    DelayBuffer() = default;

    // Zeroed buffer; throws std::bad_alloc when memory runs out.
    DelayBuffer(int numChannels, int length);

    DelayBuffer(const DelayBuffer&) = delete;
    DelayBuffer& operator=(const DelayBuffer&) = delete;

    // Replaces `current` by a new zeroed buffer that keeps the replaced one alive as its
    // predecessor. The predecessor's own predecessor is freed first, so a chain never holds
    // more than two buffers. If the allocation throws, `current` is left in place.
    static void reallocate(std::unique_ptr<DelayBuffer>& current, int numChannels, int length);

    // The two halves of `reallocate`, for callers that must allocate several buffers before
    // committing any of them.
    void releasePrevious() noexcept { previous.reset(); }
    static void replace(std::unique_ptr<DelayBuffer>& current,
                        std::unique_ptr<DelayBuffer> replacement) noexcept;

    int getNumChannels() const noexcept { return numChannels; }
    int getLength() const noexcept { return length; }
    const DelayBuffer* getPrevious() const noexcept { return previous.get(); }

    void clear() noexcept;

    // Makes room for `count` (at most appendCapacity) new samples on a channel and returns
    // where they go: the `length` samples before that address are the channel's history,
    // oldest first. The samples count once `commit` is called with the same count.
    double* reserve(int channel, int count) noexcept
    {
        int& first = windowStart[static_cast<size_t>(channel)];
        double* samples = channelData(channel);
        if (first + count > appendCapacity)
        {
            std::copy(samples + first, samples + first + length, samples);
            first = 0;
        }
        return samples + first + length;
    }

    void commit(int channel, int count) noexcept { windowStart[static_cast<size_t>(channel)] += count; }

    // Stores x and returns the sample written `length` calls earlier on this channel.
    double readDelayed(int channel, double x) noexcept
    {
        double* slot = reserve(channel, 1);
        const double delayed = slot[-length];
        *slot = x;
        commit(channel, 1);
        return delayed;
    }

    // Stores x and returns the newest `length` samples, oldest first: element length - 1 is x,
    // element length - 1 - k the sample k writes back. Valid until the next write.
    const double* writeWindow(int channel, double x) noexcept
    {
        double* slot = reserve(channel, 1);
        *slot = x;
        commit(channel, 1);
        return slot + 1 - length;
    }

private:
    double* channelData(int channel) noexcept
    {
        return storage.data() + static_cast<size_t>(channel) * stride();
    }

    size_t stride() const noexcept { return static_cast<size_t>(length) + appendCapacity; }

    int numChannels = 0;
    int length = 0;
    std::vector<double> storage;  // numChannels blocks of length + appendCapacity samples
    std::vector<int> windowStart; // per channel, where its oldest sample lies
    std::unique_ptr<DelayBuffer> previous;
};

} // namespace PMA
