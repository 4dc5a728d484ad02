#pragma once

#include "DynamicLibrary.h"
#include "Vst2.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace PMA
{

// One call that the effect made to the host callback.
struct HostCall
{
    Vst2::VstInt32 opcode;
    Vst2::VstInt32 index;
    Vst2::VstIntPtr value;
    float opt;
};

// One VST2 effect loaded from a shared library through its entry point VSTPluginMain and
// driven the way hosts drive it: every request is a dispatcher opcode, audio goes through
// processReplacing or processDoubleReplacing, in place. Everything the effect asks of the
// host is answered here and recorded, so that tests can see what a host would be told.
class HostedEffect
{
public:
    // Loads the library, calls its entry point and opens the effect (effOpen).
    static std::unique_ptr<HostedEffect> load(const std::string& path, std::string& error);

    // Suspends the effect when resumed, closes it (effClose) and unloads the library.
    ~HostedEffect();

    HostedEffect(const HostedEffect&) = delete;
    HostedEffect& operator=(const HostedEffect&) = delete;

    const Vst2::AEffect& effect() const { return *aeffect; }
    Vst2::VstIntPtr dispatch(Vst2::VstInt32 opcode, Vst2::VstInt32 index = 0, Vst2::VstIntPtr value = 0,
                             void* ptr = nullptr, float opt = 0.0f);

    // Identity and capabilities.
    std::string effectName();
    std::string vendorString();
    std::string productString();
    int vendorVersion();
    int vstVersion();
    int category();
    int canDo(const std::string& capability); // 1 yes, 0 don't know, -1 no
    int tailSize();
    int keysRequired();
    int numMidiInputChannels();
    int numMidiOutputChannels();

    // Configuration. Sample rate, block size and precision are set while suspended.
    void setSampleRate(double rate);
    void setBlockSize(int samples);
    bool setProcessPrecision(bool useDouble); // whether the effect accepted it
    void resume();                            // effMainsChanged 1
    void suspend();                           // effMainsChanged 0
    bool setBypass(bool bypass);
    double getSampleRate() const { return sampleRate; }
    int getBlockSize() const { return blockSize; }
    bool isResumed() const { return resumed; }

    // Programs.
    int numPrograms() const { return aeffect->numPrograms; }
    int currentProgram();
    void setProgram(int index);
    std::string programName();
    std::string programName(int index); // effGetProgramNameIndexed; empty when refused
    void setProgramName(const std::string& name);

    // Parameters, with normalised values.
    int numParameters() const { return aeffect->numParams; }
    float parameter(int index);
    void setParameter(int index, float value);
    std::string parameterName(int index);
    std::string parameterLabel(int index);
    std::string parameterDisplay(int index);
    bool canBeAutomated(int index);
    bool setParameterFromText(int index, const std::string& text);

    // State. The bank chunk and the program chunk are asked for separately.
    enum class ChunkKind
    {
        bank = 0,
        program = 1
    };
    std::vector<unsigned char> chunk(ChunkKind kind);
    void setChunk(ChunkKind kind, const std::vector<unsigned char>& data);

    // Audio, in place: each channel pointer is both input and output. Longer runs are split
    // into blocks of the block size. Channels the effect has beyond the given ones get
    // silence and their output is dropped.
    void process(float* const* channels, int numChannels, int numSamples);
    void process(double* const* channels, int numChannels, int numSamples);
    // Audio exactly as a host hands it over: its own input and output pointer arrays, which
    // may share buffers or hold null pointers, in one call of any length. Tests use it to
    // play hosts that break the VST2 contract.
    void processAsGiven(float** inputs, float** outputs, int numSamples);
    void processAsGiven(double** inputs, double** outputs, int numSamples);

    // Lets the plug-in run its pending messages, as a host's idle calls do (effEditIdle).
    void idle();
    // Idles until the effect has made `count` calls with `opcode`, or the time is up.
    bool waitForHostCalls(Vst2::VstInt32 opcode, int count, std::chrono::milliseconds timeout);

    std::vector<HostCall> hostCalls() const;
    int hostCallCount(Vst2::VstInt32 opcode) const;
    void clearHostCalls();

    // What audioMasterGetCurrentProcessLevel answers.
    int processLevel = Vst2::kVstProcessLevelRealtime;

private:
    HostedEffect() = default;

    static Vst2::VstIntPtr VSTCALLBACK hostCallback(Vst2::AEffect* effect, Vst2::VstInt32 opcode,
                                                    Vst2::VstInt32 index, Vst2::VstIntPtr value, void* ptr,
                                                    float opt);
    Vst2::VstIntPtr answer(Vst2::VstInt32 opcode, Vst2::VstInt32 index, Vst2::VstIntPtr value, void* ptr,
                           float opt);
    std::string dispatchForText(Vst2::VstInt32 opcode, Vst2::VstInt32 index);
    template <typename Sample> void processBlocks(Sample* const* channels, int numChannels, int numSamples);
    void advanceTime(int numSamples);

    std::unique_ptr<DynamicLibrary> library;
    Vst2::AEffect* aeffect = nullptr;
    double sampleRate = 44100.0;
    int blockSize = 1024;
    bool resumed = false;
    Vst2::VstTimeInfo timeInfo{};

    mutable std::mutex callsLock; // the effect may call back from its own threads
    std::vector<HostCall> calls;
};

} // namespace PMA
