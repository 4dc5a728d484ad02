#pragma once

#include "Rendering.h"

#include <random>
#include <vector>

namespace PMA::E2E
{

// Two channels of uniform noise in [-0.5, 0.5), the same for the same seed.
inline ChannelBuffers noise(int numSamples, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> uniform(-0.5, 0.5);
    ChannelBuffers channels(2, std::vector<double>(static_cast<size_t>(numSamples)));
    for (auto& channel : channels)
        for (auto& sample : channel)
            sample = uniform(generator);
    return channels;
}

// The same samples as a single-precision host would hand them over.
inline ChannelBuffers roundedToFloat(ChannelBuffers channels)
{
    for (auto& channel : channels)
        for (auto& sample : channel)
            sample = static_cast<float>(sample);
    return channels;
}

} // namespace PMA::E2E
