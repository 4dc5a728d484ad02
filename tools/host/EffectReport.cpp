/*
 * Asks a hosted effect for its properties and prints them as text for people. The print functions
 * share small helpers that turn numbers into hex, version, category and flag texts and line up the
 * rows. Printing is not always passive: printResume sets the rate and block size and resumes the
 * effect, and printParameters moves each parameter through its whole range before putting it back.
 */
#include "EffectReport.h"

#include <cstdio>
#include <iomanip>

namespace PMA::EffectReport
{

namespace
{
// The width is a minimum filled with zeros: 0x31 with 4 digits gives "0x0031", and larger values
// just get longer. A 32-bit value needs at most 11 characters with prefix and terminator, so the
// buffer holds it.
std::string hex(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%0*x", digits, value);
    return text;
}

// One byte per part: 0x00010203 reads as "1.2.3". The top byte is left out here, but printIdentity
// shows it in the hex form beside this text.
std::string versionText(int version)
{
    return std::to_string((version >> 16) & 0xff) + "." + std::to_string((version >> 8) & 0xff) + "." +
           std::to_string(version & 0xff);
}

// The category number is the index, so the order of the names must not change. Numbers outside the
// table, such as -1 or 12, give "?".
const char* categoryName(int category)
{
    static const char* const names[] = {"unknown",     "effect",          "synth",       "analysis",
                                        "mastering",   "spatialiser",     "room effect", "surround effect",
                                        "restoration", "offline process", "shell",       "generator"};
    return category >= 0 && category < static_cast<int>(sizeof(names) / sizeof(names[0])) ? names[category]
                                                                                          : "?";
}

void row(std::ostream& out, const std::string& label, const std::string& value)
{
    // setw lasts for the next item only, so label and colon are joined first to be padded as one.
    out << "  " << std::left << std::setw(22) << (label + ":") << value << "\n";
}
} // namespace

// Takes the highest byte first, so 0x41424344 gives "ABCD".
std::string fourCharacterCode(int code)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        // Bytes above 127 become "?" whether char is signed or not: they are either negative and
        // fail the first test, or too large and fail the second.
        const char c = static_cast<char>((static_cast<unsigned>(code) >> shift) & 0xff);
        text += (c >= 32 && c < 127) ? c : '?';
    }
    return text;
}

std::string describeFlags(int flags)
{
    static const std::pair<int, const char*> known[] = {
        {Vst2::effFlagsHasEditor, "editor"},
        {Vst2::effFlagsCanReplacing, "replacing"},
        {Vst2::effFlagsProgramChunks, "program chunks"},
        {Vst2::effFlagsIsSynth, "synth"},
        {Vst2::effFlagsNoSoundInStop, "no sound in stop"},
        {Vst2::effFlagsCanDoubleReplacing, "double replacing"},
    };
    std::string text;
    // Each known bit is cleared here once named, so what remains is the part without a name. With
    // editor, replacing and an unlisted bit 0x0400 set, the text is "editor, replacing, other
    // 0x0400"; no flags at all give an empty text.
    int rest = flags;
    for (const auto& [bit, name] : known)
    {
        if ((flags & bit) == 0)
            continue;
        text += (text.empty() ? "" : ", ") + std::string(name);
        rest &= ~bit;
    }
    if (rest != 0)
        text += (text.empty() ? "other " : ", other ") + hex(static_cast<unsigned>(rest), 4);
    return text;
}

const std::vector<std::string>& capabilityQueries()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The report lists the answers in this order.
    static const std::vector<std::string> queries{
        "bypass",
        "receiveVstEvents",
        "receiveVstMidiEvent",
        "receiveVstMidiEvents",
        "sendVstEvents",
        "sendVstMidiEvent",
        "sendVstMidiEvents",
        "receiveVstTimeInfo",
        "offline",
        "midiProgramNames",
        "MPE",
        "conformsToWindowRules",
    };
    return queries;
}

void printIdentity(HostedEffect& effect, std::ostream& out)
{
    // The fields come straight from the effect's structure, while the other rows ask the effect
    // through calls.
    const auto& fx = effect.effect();
    out << "Identity\n";
    row(out, "effect name", "\"" + effect.effectName() + "\"");
    row(out, "vendor", "\"" + effect.vendorString() + "\"");
    row(out, "product", "\"" + effect.productString() + "\"");
    const int vendorVersion = effect.vendorVersion();
    row(out, "vendor version",
        hex(static_cast<unsigned>(vendorVersion), 8) + " (" + versionText(vendorVersion) + ")");
    row(out, "effect version",
        hex(static_cast<unsigned>(fx.version), 8) + " (" + versionText(fx.version) + ")");
    row(out, "unique ID",
        "'" + fourCharacterCode(fx.uniqueID) + "' (" + hex(static_cast<unsigned>(fx.uniqueID), 8) + ")");
    const int category = effect.category();
    row(out, "category", std::to_string(category) + " (" + categoryName(category) + ")");
    row(out, "flags", hex(static_cast<unsigned>(fx.flags), 4) + " (" + describeFlags(fx.flags) + ")");
    row(out, "VST version", std::to_string(effect.vstVersion()));
    row(out, "inputs / outputs", std::to_string(fx.numInputs) + " / " + std::to_string(fx.numOutputs));
    row(out, "parameters", std::to_string(fx.numParams));
    row(out, "programs", std::to_string(fx.numPrograms));
    row(out, "tail size", std::to_string(effect.tailSize()) + " samples");
    row(out, "keys required", std::to_string(effect.keysRequired()));
    row(out, "MIDI channels in/out",
        std::to_string(effect.numMidiInputChannels()) + " / " +
            std::to_string(effect.numMidiOutputChannels()));

    std::string answers;
    for (const auto& query : capabilityQueries())
        answers += (answers.empty() ? "" : ", ") + query + " " + std::to_string(effect.canDo(query));
    row(out, "canDo", answers);
}

void printResume(HostedEffect& effect, double sampleRate, int blockSize, std::ostream& out)
{
    // Has to be read before the resume, which may change it.
    const int delayBefore = effect.effect().initialDelay;
    // Forgets earlier calls, so that the count printed below covers only this setup and resume.
    effect.clearHostCalls();
    effect.setSampleRate(sampleRate);
    effect.setBlockSize(blockSize);
    effect.resume();
    // The effect tells the host of a new delay from its own message thread.
    effect.waitForHostCalls(Vst2::audioMasterIOChanged, 1, std::chrono::seconds(2));
    // Allows a little more time for a second call, so that it is counted too. The results of both
    // waits are ignored, and an effect that reports nothing still gets its rows.
    effect.waitForHostCalls(Vst2::audioMasterIOChanged, 2, std::chrono::milliseconds(200));
    const int delayAfter = effect.effect().initialDelay;

    out << "Resume at " << sampleRate << " Hz, " << blockSize << "-sample blocks\n";
    row(out, "initial delay",
        std::to_string(delayBefore) + " before resume, " + std::to_string(delayAfter) + " after");
    row(out, "audioMasterIOChanged",
        std::to_string(effect.hostCallCount(Vst2::audioMasterIOChanged)) + " call(s)");
    char latency[64];
    // A delay of 480 samples at 48000 Hz prints as "480 samples (10.000 ms)".
    std::snprintf(latency, sizeof(latency), "%d samples (%.3f ms)", delayAfter,
                  1000.0 * delayAfter / sampleRate);
    row(out, "latency", latency);
}

// Reads the display text at 201 evenly spaced values and keeps a text when it differs from the one
// before. Only neighbours are compared, so a text that comes back later is listed again.
std::vector<std::string> parameterTexts(HostedEffect& effect, int index)
{
    const float original = effect.parameter(index);
    std::vector<std::string> texts;
    constexpr int steps = 200;
    // Step 50 sets 0.25. Including the last step makes the sweep reach exactly 1.
    for (int step = 0; step <= steps; ++step)
    {
        effect.setParameter(index, static_cast<float>(step) / steps);
        auto text = effect.parameterDisplay(index);
        if (texts.empty() || texts.back() != text)
            texts.push_back(std::move(text));
    }
    effect.setParameter(index, original);
    return texts;
}

void printParameters(HostedEffect& effect, std::ostream& out)
{
    out << "Parameters\n";
    for (int i = 0; i < effect.numParameters(); ++i)
    {
        char value[32];
        // The value and its text are printed before parameterTexts starts to move the parameter.
        std::snprintf(value, sizeof(value), "%.3f", static_cast<double>(effect.parameter(i)));
        out << "  " << i << " " << std::left << std::setw(8) << effect.parameterName(i) << " label \""
            << effect.parameterLabel(i) << "\", value " << value << " \"" << effect.parameterDisplay(i)
            << "\"" << (effect.canBeAutomated(i) ? ", automatable" : "") << "\n";
        std::string choices;
        for (const auto& text : parameterTexts(effect, i))
            choices += (choices.empty() ? "" : " | ") + text;
        out << "      texts: " << choices << "\n";
    }
}

void printPrograms(HostedEffect& effect, std::ostream& out)
{
    out << "Programs (current " << effect.currentProgram() << ", \"" << effect.programName() << "\")\n";
    for (int i = 0; i < effect.numPrograms(); ++i)
        out << "  " << i << " \"" << effect.programName(i) << "\"\n";
}

} // namespace PMA::EffectReport
