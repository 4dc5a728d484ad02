/*
 * Plays sample buffers through a hosted effect and measures how it changes a tone's level.
 * measureLevelChange restarts the effect, sends a stereo sine through render, which overwrites the
 * buffers with the output, and compares the amplitude found after the settling time with the one
 * put in. render does not resume the effect itself, so restart or an equivalent has to come first.
 */
#include "Rendering.h"

#include "Signals.h"

#include <cmath>

namespace PMA
{

void render(HostedEffect& effect, ChannelBuffers& channels, bool useDouble)
{
    if (channels.empty())
        return;
    // The first channel sets the block length, so the others must hold at least as many samples.
    const int numSamples = static_cast<int>(channels.front().size());

    if (useDouble)
    {
        std::vector<double*> pointers;
        for (auto& channel : channels)
            pointers.push_back(channel.data());
        effect.process(pointers.data(), static_cast<int>(pointers.size()), numSamples);
        return;
    }

    std::vector<std::vector<float>> floats;
    std::vector<float*> pointers;
    for (auto& channel : channels)
        floats.emplace_back(channel.begin(), channel.end());
    for (auto& channel : floats)
        pointers.push_back(channel.data());
    effect.process(pointers.data(), static_cast<int>(pointers.size()), numSamples);
    for (size_t ch = 0; ch < channels.size(); ++ch)
        channels[ch].assign(floats[ch].begin(), floats[ch].end());
}

void restart(HostedEffect& effect, bool useDouble)
{
    if (effect.isResumed())
        effect.suspend();
    effect.setProcessPrecision(useDouble);
    effect.resume();
}

LevelChange measureLevelChange(HostedEffect& effect, double frequency, bool useDouble, double amplitude,
                               double settleSeconds, double measureSeconds)
{
    const double rate = effect.getSampleRate();
    const int settle = static_cast<int>(std::lround(settleSeconds * rate));
    const int measure = static_cast<int>(std::lround(measureSeconds * rate));

    restart(effect, useDouble);
    const auto tone = Signals::sine(frequency, amplitude, rate, settle + measure);
    ChannelBuffers channels{tone, tone};
    render(effect, channels, useDouble);

    auto levelOf = [&](const std::vector<double>& channel)
    {
        // At 48000 Hz the defaults skip 72000 samples and measure the next 48000; 0.25 out for 0.5
        // in gives about -6.02 dB.
        return Signals::toDecibels(Signals::amplitudeAt(channel.data() + settle, measure, frequency, rate) /
                                   amplitude);
    };
    return {levelOf(channels[0]), levelOf(channels[1])};
}

} // namespace PMA
