/*
 * Runs one VST2 effect the way a host does and keeps a record of what the effect asks in return.
 * load opens the library, calls its entry point and opens the effect; the other methods then turn
 * plain C++ calls into dispatcher opcodes or calls through the AEffect's function pointers. Calls
 * in the other direction enter at hostCallback, which finds the object they belong to, and answer
 * logs them and replies. The rate, block size and time information set or advanced on the calling
 * side are what those replies report. Set the rate and block size before resume, and process
 * between resume and suspend.
 */
#include "HostedEffect.h"

#include "PluginCall.h"
#include "ThreadMessages.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <type_traits>

namespace PMA
{

namespace
{
using VstPluginMainProc = Vst2::AEffect*(VSTCALLBACK*)(Vst2::audioMasterCallback);

// The effect being created on this thread: during VSTPluginMain the effect cannot be told
// apart by its pointer yet.
thread_local HostedEffect* effectBeingLoaded = nullptr;

constexpr const char* hostVendor = "Pellmar Audio";
constexpr const char* hostProduct = "kolbrin-host";

// The capacity includes the terminator and must be at least 1: a capacity of 64 keeps up to 63
// characters. strncpy fills the rest with zeros, so the destination must really have that many
// bytes, however short the text is.
void copyText(const char* text, void* destination, size_t capacity)
{
    auto* out = static_cast<char*>(destination);
    std::strncpy(out, text, capacity - 1);
    out[capacity - 1] = '\0';
}
} // namespace

// Returns null with the error text set when a stage fails. On success the effect has already
// received effOpen but is still suspended.
std::unique_ptr<HostedEffect> HostedEffect::load(const std::string& path, std::string& error)
{
    auto library = DynamicLibrary::open(path, error);
    if (library == nullptr)
        return nullptr;

    auto entryPoint = reinterpret_cast<VstPluginMainProc>(library->findSymbol("VSTPluginMain"));
    if (entryPoint == nullptr)
    {
        error = "the library does not export VSTPluginMain";
        return nullptr;
    }

    std::unique_ptr<HostedEffect> hosted(new HostedEffect());
    // The object takes over the library before any plug-in code runs, so the returns below also
    // release the library along with the object.
    hosted->library = std::move(library);

    // Callbacks made inside the entry point have no effect pointer, or one whose resvd1 does not
    // lead here yet, and hostCallback then falls back on this variable. It is cleared right after
    // the call so that later callbacks on this thread are not credited to this object.
    effectBeingLoaded = hosted.get();
    Vst2::AEffect* effect = callPlugin(entryPoint, &HostedEffect::hostCallback);
    effectBeingLoaded = nullptr;

    if (effect == nullptr || effect->magic != kEffectMagic)
    {
        error =
            effect == nullptr ? "VSTPluginMain returned no effect" : "the effect has the wrong magic number";
        return nullptr;
    }

    // resvd1 is the host's own field: it leads callbacks back to this object.
    effect->resvd1 = reinterpret_cast<Vst2::VstIntPtr>(hosted.get());
    // Both this pointer and resvd1 must be in place before effOpen: dispatch calls through
    // aeffect, and callbacks made while opening can find this object only through resvd1.
    hosted->aeffect = effect;
    hosted->dispatch(Vst2::effOpen);
    return hosted;
}

// An effect that is still running is suspended before it is closed. effClose lets the effect free
// itself, so aeffect must not be used afterwards. The library member is destroyed after this body,
// which keeps the plug-in's code loaded during these calls.
HostedEffect::~HostedEffect()
{
    if (aeffect != nullptr)
    {
        if (resumed)
            suspend();
        dispatch(Vst2::effClose);
    }
}

// Needs a loaded effect, as aeffect is used without a check. Parameter values and audio do not
// pass through here but use their own function pointers in the AEffect.
Vst2::VstIntPtr HostedEffect::dispatch(Vst2::VstInt32 opcode, Vst2::VstInt32 index, Vst2::VstIntPtr value,
                                       void* ptr, float opt)
{
    return callPlugin(aeffect->dispatcher, aeffect, opcode, index, value, ptr, opt);
}

//==============================================================================
std::string HostedEffect::dispatchForText(Vst2::VstInt32 opcode, Vst2::VstInt32 index)
{
    // Far larger than any of the interface's string lengths: plug-ins often write past them.
    char text[512] = {};
    dispatch(opcode, index, 0, text);
    // The buffer starts zeroed, so an effect that writes nothing gives an empty string. Forcing
    // the last byte to zero ends the text even if the effect filled the buffer without a
    // terminator.
    text[sizeof(text) - 1] = '\0';
    return text;
}

std::string HostedEffect::effectName()
{
    return dispatchForText(Vst2::effGetEffectName, 0);
}
std::string HostedEffect::vendorString()
{
    return dispatchForText(Vst2::effGetVendorString, 0);
}
std::string HostedEffect::productString()
{
    return dispatchForText(Vst2::effGetProductString, 0);
}
int HostedEffect::vendorVersion()
{
    return static_cast<int>(dispatch(Vst2::effGetVendorVersion));
}
int HostedEffect::vstVersion()
{
    return static_cast<int>(dispatch(Vst2::effGetVstVersion));
}
int HostedEffect::category()
{
    return static_cast<int>(dispatch(Vst2::effGetPlugCategory));
}
int HostedEffect::tailSize()
{
    return static_cast<int>(dispatch(Vst2::effGetTailSize));
}
int HostedEffect::keysRequired()
{
    return static_cast<int>(dispatch(Vst2::effKeysRequired));
}
int HostedEffect::numMidiInputChannels()
{
    return static_cast<int>(dispatch(Vst2::effGetNumMidiInputChannels));
}
int HostedEffect::numMidiOutputChannels()
{
    return static_cast<int>(dispatch(Vst2::effGetNumMidiOutputChannels));
}

// Returns the number rather than a bool because VST2 has three answers: 1 for yes, -1 for no and 0
// for don't know. The text is copied since the dispatcher takes a pointer to writable memory.
int HostedEffect::canDo(const std::string& capability)
{
    std::vector<char> text(capability.begin(), capability.end());
    text.push_back('\0');
    return static_cast<int>(dispatch(Vst2::effCanDo, 0, 0, text.data()));
}

//==============================================================================
void HostedEffect::setSampleRate(double rate)
{
    // The rate is stored before the effect is told, so a callback made during effSetSampleRate
    // already gets the new value. The effect itself receives it as a float.
    sampleRate = rate;
    timeInfo.sampleRate = rate;
    dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
}

// This is the largest block the effect is told to expect, and processBlocks uses the same number
// to split longer signals.
void HostedEffect::setBlockSize(int samples)
{
    blockSize = samples;
    dispatch(Vst2::effSetBlockSize, 0, samples);
}

// True only if the effect accepts the precision. Ask for 64 bits here before using the double
// versions of process.
bool HostedEffect::setProcessPrecision(bool useDouble)
{
    return dispatch(Vst2::effSetProcessPrecision, 0,
                    useDouble ? Vst2::kVstProcessPrecision64 : Vst2::kVstProcessPrecision32) != 0;
}

void HostedEffect::resume()
{
    // Power comes on before processing starts, and suspend undoes the two steps in reverse. The
    // flag tells the destructor whether that is still needed.
    dispatch(Vst2::effMainsChanged, 0, 1);
    dispatch(Vst2::effStartProcess);
    resumed = true;
}

void HostedEffect::suspend()
{
    dispatch(Vst2::effStopProcess);
    dispatch(Vst2::effMainsChanged, 0, 0);
    resumed = false;
}

bool HostedEffect::setBypass(bool bypass)
{
    return dispatch(Vst2::effSetBypass, 0, bypass ? 1 : 0) != 0;
}

//==============================================================================
int HostedEffect::currentProgram()
{
    return static_cast<int>(dispatch(Vst2::effGetProgram));
}
void HostedEffect::setProgram(int index)
{
    dispatch(Vst2::effSetProgram, 0, index);
}
std::string HostedEffect::programName()
{
    return dispatchForText(Vst2::effGetProgramName, 0);
}

// Reads a name without switching programs. An effect that does not support the query, or rejects
// the index, returns 0, which becomes an empty string.
std::string HostedEffect::programName(int index)
{
    char text[512] = {};
    if (dispatch(Vst2::effGetProgramNameIndexed, index, 0, text) == 0)
        return {};
    text[sizeof(text) - 1] = '\0';
    return text;
}

void HostedEffect::setProgramName(const std::string& name)
{
    // Names longer than kVstMaxProgNameLen characters are cut, so the effect never receives more
    // than the interface allows.
    char text[Vst2::kVstMaxProgNameLen + 1] = {};
    copyText(name.c_str(), text, sizeof(text));
    dispatch(Vst2::effSetProgramName, 0, 0, text);
}

//==============================================================================
float HostedEffect::parameter(int index)
{
    return callPlugin(aeffect->getParameter, aeffect, index);
}
// VST2 parameters run from 0 to 1. The value is passed on as it is, without clamping.
void HostedEffect::setParameter(int index, float value)
{
    callPlugin(aeffect->setParameter, aeffect, index, value);
}
std::string HostedEffect::parameterName(int index)
{
    return dispatchForText(Vst2::effGetParamName, index);
}
std::string HostedEffect::parameterLabel(int index)
{
    return dispatchForText(Vst2::effGetParamLabel, index);
}
std::string HostedEffect::parameterDisplay(int index)
{
    return dispatchForText(Vst2::effGetParamDisplay, index);
}
bool HostedEffect::canBeAutomated(int index)
{
    return dispatch(Vst2::effCanBeAutomated, index) != 0;
}

// False means that the effect did not take the text, which includes effects that do not handle the
// opcode.
bool HostedEffect::setParameterFromText(int index, const std::string& text)
{
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    return dispatch(Vst2::effString2Parameter, index, 0, buffer.data()) != 0;
}

//==============================================================================
std::vector<unsigned char> HostedEffect::chunk(ChunkKind kind)
{
    void* data = nullptr;
    // The kind is passed as the index, where VST2 uses 0 for the whole bank and 1 for the current
    // program. The effect returns a pointer to memory that it owns, so the bytes are copied before
    // another call can change them.
    const auto size = dispatch(Vst2::effGetChunk, static_cast<Vst2::VstInt32>(kind), 0, &data);
    if (data == nullptr || size <= 0)
        return {};
    const auto* bytes = static_cast<const unsigned char*>(data);
    return std::vector<unsigned char>(bytes, bytes + size);
}

void HostedEffect::setChunk(ChunkKind kind, const std::vector<unsigned char>& data)
{
    // The effect may keep reading the block until the call returns, never after it.
    std::vector<unsigned char> copy(data);
    // An empty block is sent as a null pointer with size 0.
    dispatch(Vst2::effSetChunk, static_cast<Vst2::VstInt32>(kind), static_cast<Vst2::VstIntPtr>(copy.size()),
             copy.empty() ? nullptr : copy.data());
}

//==============================================================================
template <typename Sample>
void HostedEffect::processBlocks(Sample* const* channels, int numChannels, int numSamples)
{
    // Covers the larger side, since the same pointers serve as inputs and outputs and the effect
    // writes over the caller's samples. Channels that the caller supplies beyond this number are
    // left untouched.
    const int effectChannels = std::max(aeffect->numInputs, aeffect->numOutputs);
    // A block size of 0 would keep the loop below from advancing, so the step is at least 1.
    const int step = std::max(1, blockSize);
    // Stands in for the channels that the caller does not supply. A mono signal through a stereo
    // effect with blocks of 512 needs one spare channel, 512 samples.
    std::vector<Sample> spare(static_cast<size_t>(step) *
                              static_cast<size_t>(std::max(0, effectChannels - numChannels)));
    // Has at least one entry so that an effect without channels still gets a valid array pointer.
    std::vector<Sample*> pointers(static_cast<size_t>(std::max(effectChannels, 1)), nullptr);

    for (int start = 0; start < numSamples; start += step)
    {
        // The last block may be shorter: 1000 samples in steps of 512 become blocks of 512 and
        // 488.
        const int length = std::min(step, numSamples - start);
        // Cleared for every block because the effect has written its output here, which would
        // otherwise be the next block's input.
        std::fill(spare.begin(), spare.end(), Sample(0));
        for (int ch = 0; ch < effectChannels; ++ch)
            pointers[static_cast<size_t>(ch)] =
                ch < numChannels ? channels[ch] + start
                                 : spare.data() + static_cast<size_t>(ch - numChannels) * step;

        // The two function pointers take different sample types, so the branch not meant for this
        // Sample would not compile with a plain if.
        if constexpr (std::is_same_v<Sample, double>)
            callPlugin(aeffect->processDoubleReplacing, aeffect, pointers.data(), pointers.data(), length);
        else
            callPlugin(aeffect->processReplacing, aeffect, pointers.data(), pointers.data(), length);

        // Moves on only after the call, so an effect that asks for the time while processing is
        // told where its block starts.
        advanceTime(length);
    }
}

void HostedEffect::process(float* const* channels, int numChannels, int numSamples)
{
    processBlocks(channels, numChannels, numSamples);
}

void HostedEffect::process(double* const* channels, int numChannels, int numSamples)
{
    processBlocks(channels, numChannels, numSamples);
}

// Hands over the caller's pointers without splitting blocks or adding spare channels. The caller
// must supply every channel the effect has and stay within the block size it announced; inputs and
// outputs may be separate buffers.
void HostedEffect::processAsGiven(float** inputs, float** outputs, int numSamples)
{
    callPlugin(aeffect->processReplacing, aeffect, inputs, outputs, numSamples);
    advanceTime(numSamples);
}

void HostedEffect::processAsGiven(double** inputs, double** outputs, int numSamples)
{
    callPlugin(aeffect->processDoubleReplacing, aeffect, inputs, outputs, numSamples);
    advanceTime(numSamples);
}

// Counts the samples processed by both process and processAsGiven. Suspending and resuming do not
// reset the count.
void HostedEffect::advanceTime(int numSamples)
{
    timeInfo.samplePos += numSamples;
}

//==============================================================================
void HostedEffect::idle()
{
    deliverThreadMessages();
    dispatch(Vst2::effEditIdle);
}

// The count is the total in the log, not the number of new calls, so call clearHostCalls before
// the action to be observed. Keeps the effect idling meanwhile, as the call may depend on it.
bool HostedEffect::waitForHostCalls(Vst2::VstInt32 opcode, int count, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        idle();
        // Checked before the deadline, so even a timeout of 0 gives the effect one idle round, and
        // a call that arrives in the last round still counts.
        if (hostCallCount(opcode) >= count)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Returns a copy, so the caller can go through it while callbacks on other threads keep adding to
// the log.
std::vector<HostCall> HostedEffect::hostCalls() const
{
    std::lock_guard<std::mutex> guard(callsLock);
    return calls;
}

int HostedEffect::hostCallCount(Vst2::VstInt32 opcode) const
{
    std::lock_guard<std::mutex> guard(callsLock);
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [opcode](const HostCall& call) { return call.opcode == opcode; }));
}

void HostedEffect::clearHostCalls()
{
    std::lock_guard<std::mutex> guard(callsLock);
    calls.clear();
}

//==============================================================================
Vst2::VstIntPtr VSTCALLBACK HostedEffect::hostCallback(Vst2::AEffect* effect, Vst2::VstInt32 opcode,
                                                       Vst2::VstInt32 index, Vst2::VstIntPtr value, void* ptr,
                                                       float opt)
{
    // The effect's own link takes precedence over the one being loaded. If an open effect calls
    // back on a thread that is loading another, the call still goes to its own object.
    HostedEffect* hosted = effectBeingLoaded;
    if (effect != nullptr && effect->resvd1 != 0)
        hosted = reinterpret_cast<HostedEffect*>(effect->resvd1);

    if (hosted != nullptr)
        return hosted->answer(opcode, index, value, ptr, opt);

    // A call that belongs to no effect of ours, such as an entry point's version check
    // from another thread.
    return opcode == Vst2::audioMasterVersion ? kVstVersion : 0;
}

Vst2::VstIntPtr HostedEffect::answer(Vst2::VstInt32 opcode, Vst2::VstInt32 index, Vst2::VstIntPtr value,
                                     void* ptr, float opt)
{
    {
        // Effects may call from the audio thread and others at once, so the log is locked, but
        // only while the entry is added. The entry leaves out ptr, whose target may be gone after
        // the call. The log grows until clearHostCalls.
        std::lock_guard<std::mutex> guard(callsLock);
        calls.push_back({opcode, index, value, opt});
    }

    switch (opcode)
    {
    case Vst2::audioMasterVersion:
        return kVstVersion;
    case Vst2::audioMasterGetTime:
        timeInfo.sampleRate = sampleRate;
        timeInfo.tempo = 120.0;
        timeInfo.timeSigNumerator = 4;
        timeInfo.timeSigDenominator = 4;
        // At 120 beats per minute a second holds two quarter notes: 88200 samples at 44100 give
        // 88200 / 44100 * 2 = 4.0. The rate must not be zero.
        timeInfo.ppqPos = timeInfo.samplePos / sampleRate * 2.0;
        // The flags tell the effect which optional fields it may read, so a field filled in later
        // needs its flag here. The mask of wanted fields that the effect passes in value is not
        // consulted.
        timeInfo.flags = Vst2::kVstTempoValid | Vst2::kVstTimeSigValid | Vst2::kVstPpqPosValid;
        // The effect gets a pointer into this object rather than a copy, so what it reads there
        // changes with the next request or the next processed block.
        return reinterpret_cast<Vst2::VstIntPtr>(&timeInfo);
    case Vst2::audioMasterGetSampleRate:
        // The reply is an integer, so a fractional rate loses its fraction here;
        // audioMasterGetTime gives the full value.
        return static_cast<Vst2::VstIntPtr>(sampleRate);
    case Vst2::audioMasterGetBlockSize:
        return blockSize;
    case Vst2::audioMasterGetCurrentProcessLevel:
        return processLevel;
    case Vst2::audioMasterGetLanguage:
        return Vst2::kVstLangEnglish;
    case Vst2::audioMasterGetVendorString:
        if (ptr != nullptr)
            copyText(hostVendor, ptr, Vst2::kVstMaxVendorStrLen);
        return ptr != nullptr ? 1 : 0;
    case Vst2::audioMasterGetProductString:
        if (ptr != nullptr)
            copyText(hostProduct, ptr, Vst2::kVstMaxProductStrLen);
        return ptr != nullptr ? 1 : 0;
    case Vst2::audioMasterGetVendorVersion:
        return 1;
    case Vst2::audioMasterCanDo:
        // Other capabilities get 0, which in VST2 means don't know rather than a firm no.
        return ptr != nullptr && std::strcmp(static_cast<const char*>(ptr), "sendVstTimeInfo") == 0 ? 1 : 0;
    case Vst2::audioMasterIOChanged: // the new delay and channel counts are read from the effect
    case Vst2::audioMasterUpdateDisplay:
    case Vst2::audioMasterBeginEdit:
    case Vst2::audioMasterEndEdit:
        return 1;
    default: // automation is only recorded; windows, files and the rest are not offered
        return 0;
    }
}

} // namespace PMA
