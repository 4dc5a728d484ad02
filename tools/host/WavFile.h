#pragma once

#include "Rendering.h"

#include <string>

namespace PMA
{

// Writes the channels as a 24-bit WAV file, replacing any file of that name.
bool writeWavFile(const std::string& path, const ChannelBuffers& channels, double sampleRate);

} // namespace PMA
