/*
 * Loads a plug-in, prints a report on it and, for a demo run, plays one fixed stereo signal
 * through each of its programs. Both entry points share the loading and reporting step, which also
 * leaves the effect resumed at the demo rate and block size that the rendering then relies on. The
 * demo writes one WAV file per program, measures a few level changes right after it and keeps them
 * for a table printed at the end. A failed load or file write ends the run with exit code 1.
 */
#include "Demo.h"

#include "EffectReport.h"
#include "HostedEffect.h"
#include "Rendering.h"
#include "Signals.h"
#include "WavFile.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iomanip>

namespace PMA
{

namespace
{
constexpr double demoRate = 48000.0;
constexpr int demoBlockSize = 512;
// The table heading in runDemo spells out -6 dBFS as fixed text, so changing this level means
// changing that text too.
constexpr double testLevel = 0.5; // -6 dBFS
// Filling a row and printing the headings both walk this array, which keeps values under their
// columns. The headings cut the frequencies to whole numbers.
constexpr double measuredFrequencies[] = {50.0, 100.0, 1000.0, 8000.0, 15000.0};

// Returns null after printing the reason, so callers only have to turn that into an exit code. The
// printResume call is more than output: it sets the rate and block size and resumes the effect.
std::unique_ptr<HostedEffect> loadAndReport(const std::string& pluginPath, std::ostream& out)
{
    std::string error;
    auto effect = HostedEffect::load(pluginPath, error);
    if (effect == nullptr)
    {
        out << "Cannot load " << pluginPath << ": " << error << "\n";
        return nullptr;
    }
    out << "Loaded " << pluginPath << " through VSTPluginMain\n\n";
    EffectReport::printIdentity(*effect, out);
    out << "\n";
    EffectReport::printResume(*effect, demoRate, demoBlockSize, out);
    out << "\n";
    EffectReport::printParameters(*effect, out);
    out << "\n";
    EffectReport::printPrograms(*effect, out);
    out << "\n";
    return effect;
}

void append(std::vector<double>& signal, const std::vector<double>& part)
{
    signal.insert(signal.end(), part.begin(), part.end());
}

// Three tones, a pause, a logarithmic sweep over the audio band and a pause, on both channels.
ChannelBuffers testSignal()
{
    // Rounds to the nearest sample: 0.6 s becomes 28800 and the 0.01 s fade 480.
    const auto samples = [](double seconds) { return static_cast<int>(std::lround(seconds * demoRate)); };
    std::vector<double> signal;
    for (const double frequency : {100.0, 1000.0, 8000.0})
    {
        auto tone = Signals::sine(frequency, testLevel, demoRate, samples(0.6));
        Signals::fadeInOut(tone, samples(0.01));
        append(signal, tone);
    }
    append(signal, std::vector<double>(static_cast<size_t>(samples(0.2)), 0.0));
    auto sweep = Signals::logSweep(20.0, 20000.0, testLevel, demoRate, samples(4.0));
    Signals::fadeInOut(sweep, samples(0.01));
    append(signal, sweep);
    // With this pause the signal lasts 3 x 0.6 + 0.2 + 4.0 + 0.5 = 6.5 s. The silence leaves room
    // for sound that the effect gives out late.
    append(signal, std::vector<double>(static_cast<size_t>(samples(0.5)), 0.0));
    return {signal, signal};
}

// Program 0 named "Warm Tape" gives "1-Warm_Tape.wav". The number in front keeps files apart when
// two programs have the same name or differ only in replaced characters.
std::string fileNameFor(int program, const std::string& name)
{
    std::string safe;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    for (const char c : name)
        safe += (std::isalnum(static_cast<unsigned char>(c)) != 0) ? c : '_';
    return std::to_string(program + 1) + "-" + safe + ".wav";
}

void silentBlock(HostedEffect& effect)
{
    ChannelBuffers silence(2, std::vector<double>(demoBlockSize, 0.0));
    render(effect, silence, false);
}
} // namespace

int runInfo(const std::string& pluginPath, std::ostream& out)
{
    return loadAndReport(pluginPath, out) != nullptr ? 0 : 1;
}

int runDemo(const std::string& pluginPath, const std::string& outputFolder, std::ostream& out)
{
    auto effect = loadAndReport(pluginPath, out);
    if (effect == nullptr)
        return 1;

    std::error_code error;
    // The overload with an error code does not throw for a folder that cannot be made; writing
    // input.wav then fails and ends the run before any rendering.
    std::filesystem::create_directories(outputFolder, error);
    const auto pathOf = [&](const std::string& name)
    { return (std::filesystem::path(outputFolder) / name).string(); };

    const auto input = testSignal();
    if (!writeWavFile(pathOf("input.wav"), input, demoRate))
    {
        out << "Cannot write WAV files into " << outputFolder << "\n";
        return 1;
    }

    // Like hosts, run audio once before choosing programs: right after loading and after the
    // first resume, the plug-in keeps a restored state against the first program request.
    silentBlock(*effect);

    std::vector<std::pair<std::string, std::vector<double>>> levels;
    out << "Rendering " << input.front().size() / demoRate << " s of test signal (tones, sweep) at "
        << demoRate << " Hz into " << outputFolder << "\n";
    for (int program = 0; program < effect->numPrograms(); ++program)
    {
        effect->setProgram(program);
        // Without an index this asks for the current program's name, so it has to follow
        // setProgram.
        const auto name = effect->programName();
        silentBlock(*effect); // the new values reach the signal processing with a block
        restart(*effect, false);

        // render works in place, so each program gets a fresh copy and the input stays as it was.
        auto output = input;
        render(*effect, output, false);
        const auto file = fileNameFor(program, name);
        if (!writeWavFile(pathOf(file), output, demoRate))
        {
            out << "Cannot write " << pathOf(file) << "\n";
            return 1;
        }
        out << "  " << std::left << std::setw(14) << name << " -> " << pathOf(file) << "\n";

        std::vector<double> row;
        for (const double frequency : measuredFrequencies)
            row.push_back(measureLevelChange(*effect, frequency, false, testLevel).left);
        levels.emplace_back(name, row);
    }

    out << "\nLevel change in dB of steady sines at -6 dBFS, " << demoRate << " Hz\n";
    out << "  " << std::left << std::setw(14) << "program";
    for (const double frequency : measuredFrequencies)
        out << std::right << std::setw(10) << (std::to_string(static_cast<int>(frequency)) + " Hz");
    out << "\n";
    for (const auto& [name, row] : levels)
    {
        out << "  " << std::left << std::setw(14) << name;
        for (const double level : row)
        {
            char text[32];
            // Ten characters match the setw(10) of the headings, and formatting here leaves the
            // stream's own precision alone.
            std::snprintf(text, sizeof(text), "%10.2f", level);
            out << text;
        }
        out << "\n";
    }
    return 0;
}

} // namespace PMA
