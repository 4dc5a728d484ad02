#pragma once

#include "HostedEffect.h"

#include <vector>

namespace PMA
{

using ChannelBuffers = std::vector<std::vector<double>>;

// Runs the channels through the resumed effect in place, in double precision or through
// single-precision buffers (the samples are rounded to float on the way in and out).
void render(HostedEffect& effect, ChannelBuffers& channels, bool useDouble);

// Restarts the effect from silence (suspend, set precision, resume), as hosts do before
// an offline render.
void restart(HostedEffect& effect, bool useDouble);

struct LevelChange
{
    double left;  // dB
    double right; // dB
};

// The level change of a steady sine through the effect: the effect is restarted, the sine
// plays on both channels for settleSeconds and is then measured over measureSeconds.
LevelChange measureLevelChange(HostedEffect& effect, double frequency, bool useDouble, double amplitude = 0.5,
                               double settleSeconds = 1.5, double measureSeconds = 1.0);

} // namespace PMA
