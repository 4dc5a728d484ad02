/*
 * Allocates, chains and zeroes delay lines; a replaced buffer lives on inside its successor until
 * that is destroyed or releases it.
 */
#include "DelayBuffer.h"

#include <algorithm>
#include <utility>

namespace PMA
{

// stride() reads length, so length must stay declared before storage.
DelayBuffer::DelayBuffer(int newNumChannels, int newLength)
    : numChannels(std::max(newNumChannels, 0)), length(std::max(newLength, 0)),
      storage(static_cast<size_t>(numChannels) * stride(), 0.0),
      windowStart(static_cast<size_t>(numChannels), 0)
{
}

void DelayBuffer::reallocate(std::unique_ptr<DelayBuffer>& current, int numChannels, int length)
{
    if (current != nullptr)
        current->releasePrevious();

    // If this throws, current survives but its predecessor is already gone.
    replace(current, std::make_unique<DelayBuffer>(numChannels, length));
}

void DelayBuffer::replace(std::unique_ptr<DelayBuffer>& current,
                          std::unique_ptr<DelayBuffer> replacement) noexcept
{
    // Must come first: overwriting current while it still owned the old buffer would delete it.
    replacement->previous = std::move(current);
    current = std::move(replacement);
}

void DelayBuffer::clear() noexcept
{
    std::fill(storage.begin(), storage.end(), 0.0);
    std::fill(windowStart.begin(), windowStart.end(), 0);
}

} // namespace PMA
