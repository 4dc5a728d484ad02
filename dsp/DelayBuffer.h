#pragma once

#include <memory>
#include <vector>

namespace PMA
{

// Multichannel delay line of doubles with mirrored storage: every sample written at index w is
// also stored at w + length, so the newest `length` samples of a channel are always one
// contiguous, unwrapped window.
class DelayBuffer
{
public:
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

    // Stores x and returns the sample written `length` calls earlier on this channel.
    double readDelayed(int channel, double x) noexcept
    {
        double* samples = channelData(channel);
        const int w = writeIndex[static_cast<size_t>(channel)];
        const double delayed = samples[w + length];
        samples[w + length] = x;
        samples[w] = x;
        advance(channel, w);
        return delayed;
    }

    // Stores x and returns the newest `length` samples, oldest first: element length - 1 is x,
    // element length - 1 - k the sample k writes back. Valid until the next write.
    const double* writeWindow(int channel, double x) noexcept
    {
        double* samples = channelData(channel);
        const int w = writeIndex[static_cast<size_t>(channel)];
        samples[w] = x;
        samples[w + length] = x;
        advance(channel, w);
        return samples + w + 1;
    }

private:
    double* channelData(int channel) noexcept
    {
        return storage.data() + static_cast<size_t>(channel) * 2 * static_cast<size_t>(length);
    }

    void advance(int channel, int w) noexcept
    {
        writeIndex[static_cast<size_t>(channel)] = (w + 1 == length) ? 0 : w + 1;
    }

    int numChannels = 0;
    int length = 0;
    std::vector<double> storage; // numChannels blocks of 2 * length samples
    std::vector<int> writeIndex; // per channel, 0 <= index < length
    std::unique_ptr<DelayBuffer> previous;
};

} // namespace PMA
