/*
 * Measures levels in dB, either of sines sent through a loaded plug-in or of tones already present
 * in a WAV file, and prints one line per frequency. runLevelCommand checks and parses the
 * arguments, then hands them to runLevels or runWavLevels, which share printLine so that their
 * output can be compared. Wrong arguments give exit code 2, a plug-in or file that cannot be used
 * gives 1 with a message on err, and success gives 0.
 */
#include "LevelCommands.h"

#include "HostedEffect.h"
#include "Rendering.h"
#include "Signals.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace PMA
{

bool parseNumberList(const std::string& text, std::vector<double>& numbers)
{
    numbers.clear();
    std::stringstream items(text);
    std::string item;
    while (std::getline(items, item, ','))
    {
        char* end = nullptr;
        const double value = std::strtod(item.c_str(), &end);
        // The end pointer must have moved and reached the terminator, so "12x" fails, as does the
        // empty item in "1,,2". The finite check turns down "nan", "inf" and overflows such as
        // "1e400", which strtod accepts. On failure, numbers keeps the items read so far.
        if (item.empty() || end == item.c_str() || *end != '\0' || !std::isfinite(value))
            return false;
        numbers.push_back(value);
    }
    return !numbers.empty();
}

namespace
{
// The block size of a typical DAW cycle; the filter's response does not depend on it.
constexpr int levelsBlockSize = 1024;
constexpr double toneAmplitude = 0.5;

// Takes exactly one item, so "44100,48000" is refused. The number is left as it was on failure.
bool parseNumber(const std::string& text, double& number)
{
    std::vector<double> numbers;
    if (!parseNumberList(text, numbers) || numbers.size() != 1)
        return false;
    number = numbers.front();
    return true;
}

double levelOf(const std::vector<double>& channel, double frequency, double rate, double amplitude)
{
    const auto numSamples = static_cast<int>(channel.size());
    // Dividing by the reference amplitude puts a tone of that amplitude at 0 dB; one of 0.25
    // against 0.5 reads about -6.02 dB. The amplitude must therefore be above zero, which
    // runLevelCommand checks.
    return Signals::toDecibels(Signals::amplitudeAt(channel.data(), numSamples, frequency, rate) / amplitude);
}

void printLine(std::ostream& out, double frequency, double left, double right)
{
    char text[96];
    // A halved tone at 1000 Hz prints as "1000 -6.020600 -6.020600". The frequency is shortened to
    // six significant digits.
    std::snprintf(text, sizeof(text), "%g %.6f %.6f\n", frequency, left, right);
    out << text;
}
int runLevels(const std::string& pluginPath, double sampleRate, const std::vector<double>& values,
              const std::vector<double>& frequencies, std::ostream& out, std::ostream& err)
{
    std::string error;
    auto effect = HostedEffect::load(pluginPath, error);
    if (effect == nullptr)
    {
        err << "Cannot load " << pluginPath << ": " << error << "\n";
        return 1;
    }
    // setParameter does not check its index, so too long a list has to be stopped here. A shorter
    // list is fine: the remaining parameters keep the values the effect loaded with.
    if (static_cast<int>(values.size()) > effect->numParameters())
    {
        err << "The plug-in has only " << effect->numParameters() << " parameters\n";
        return 1;
    }

    // The effect has just been loaded and not yet resumed, which is the state in which rate and
    // block size may be set.
    effect->setSampleRate(sampleRate);
    effect->setBlockSize(levelsBlockSize);
    for (size_t index = 0; index < values.size(); ++index)
        effect->setParameter(static_cast<int>(index), static_cast<float>(values[index]));

    // Each measurement restarts the effect, whose first block takes up the values set above.
    for (const double frequency : frequencies)
    {
        const auto change = measureLevelChange(*effect, frequency, false, toneAmplitude);
        printLine(out, frequency, change.left, change.right);
    }
    return 0;
}

int runWavLevels(const std::string& wavPath, double startSeconds, double seconds, double amplitude,
                 const std::vector<double>& frequencies, std::ostream& out, std::ostream& err)
{
    // A relative path is resolved against the working directory, while an absolute one is taken as
    // it is.
    const juce::File file(
        juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(wavPath.c_str())));
    juce::WavAudioFormat format;
    // The stream's ownership passes to the reader; the true argument has the format delete the
    // stream if it cannot make one.
    std::unique_ptr<juce::AudioFormatReader> reader(
        format.createReaderFor(file.createInputStream().release(), true));
    if (reader == nullptr)
    {
        err << "Cannot read " << wavPath << " as a WAV file\n";
        return 1;
    }

    const double rate = reader->sampleRate;
    // Seconds become whole samples, rounded to the nearest: at 48000 Hz, a start of 1.5 and a
    // length of 0.5 give 72000 and 24000, so the file needs at least 96000 samples. The start is
    // 64 bits wide, and so is the sum below.
    const auto start = static_cast<juce::int64>(std::llround(startSeconds * rate));
    const auto length = static_cast<int>(std::lround(seconds * rate));
    if (start < 0 || length <= 0 || start + length > reader->lengthInSamples || reader->numChannels < 1)
    {
        err << wavPath << " holds " << reader->lengthInSamples << " samples at " << rate
            << " Hz, fewer than the span to measure\n";
        return 1;
    }

    juce::AudioBuffer<float> buffer(static_cast<int>(reader->numChannels), length);
    if (!reader->read(&buffer, 0, length, start, true, true))
    {
        err << "Cannot read the samples of " << wavPath << "\n";
        return 1;
    }

    // Widened to double for the measurement. The references below are taken once the list is
    // complete, as growing it could move the vectors they refer to.
    std::vector<std::vector<double>> channels;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        channels.emplace_back(buffer.getReadPointer(ch), buffer.getReadPointer(ch) + length);
    const auto& left = channels.front();
    // A mono file reports its one channel as both left and right, so each line still has three
    // columns. Channels after the second are not measured.
    const auto& right = channels.size() > 1 ? channels[1] : channels.front();

    for (const double frequency : frequencies)
        printLine(out, frequency, levelOf(left, frequency, rate, amplitude),
                  levelOf(right, frequency, rate, amplitude));
    return 0;
}

} // namespace

// Accepts the same two names that runLevelCommand handles; a new command has to be added in both
// places.
bool isLevelCommand(const std::string& command)
{
    return command == "levels" || command == "wav-levels";
}

int runLevelCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const auto usage = [&err]
    {
        err << "usage: kolbrin-host levels PLUGIN RATE VALUES FREQUENCIES\n"
               "       kolbrin-host wav-levels FILE START SECONDS AMPLITUDE FREQUENCIES\n"
               "       (VALUES and FREQUENCIES are comma-separated)\n";
        return 2;
    };

    std::vector<double> frequencies;
    // The counts include the command itself, and testing the size first keeps args[0] from being
    // read in an empty list.
    if (args.size() == 5 && args[0] == "levels")
    {
        double rate = 0.0;
        std::vector<double> values;
        if (!parseNumber(args[2], rate) || rate <= 0.0 || !parseNumberList(args[3], values) ||
            !parseNumberList(args[4], frequencies))
            return usage();
        return runLevels(args[1], rate, values, frequencies, out, err);
    }
    if (args.size() == 6 && args[0] == "wav-levels")
    {
        double start = 0.0;
        double seconds = 0.0;
        double amplitude = 0.0;
        // A negative start or an empty span passes here and is turned down in runWavLevels, with
        // exit code 1, once the file's rate and length are known.
        if (!parseNumber(args[2], start) || !parseNumber(args[3], seconds) ||
            !parseNumber(args[4], amplitude) || amplitude <= 0.0 || !parseNumberList(args[5], frequencies))
            return usage();
        return runWavLevels(args[1], start, seconds, amplitude, frequencies, out, err);
    }
    return usage();
}

} // namespace PMA
