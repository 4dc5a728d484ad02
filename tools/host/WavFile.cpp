/*
 * Converts double-precision channels to a float buffer and has JUCE write it as a WAV file,
 * returning false if there are no channels or if opening, writer creation or writing fails.
 */
#include "WavFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace PMA
{

bool writeWavFile(const std::string& path, const ChannelBuffers& channels, double sampleRate)
{
    if (channels.empty())
        return false;

    const int numSamples = static_cast<int>(channels.front().size());
    juce::AudioBuffer<float> buffer(static_cast<int>(channels.size()), numSamples);
    for (size_t ch = 0; ch < channels.size(); ++ch)
        for (int n = 0; n < numSamples; ++n)
            buffer.setSample(static_cast<int>(ch), n,
                             static_cast<float>(channels[ch][static_cast<size_t>(n)]));

    const juce::File file(
        juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(path.c_str())));
    // FileOutputStream continues at the end of an existing file, so old content would otherwise
    // stay ahead of the new.
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    if (!stream->openedOk())
        return false;

    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer(format.createWriterFor(
        stream.get(), sampleRate, static_cast<unsigned>(buffer.getNumChannels()), 24, {}, 0));
    // On failure the stream still belongs to the unique_ptr, which frees it.
    if (writer == nullptr)
        return false;
    stream.release(); // the writer owns the stream now

    return writer->writeFromAudioSampleBuffer(buffer, 0, numSamples);
}

} // namespace PMA
