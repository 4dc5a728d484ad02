// Kolbrin's own description of the VST 2.4 plug-in interface: the effect structure, the
// callback types and the opcodes of the core protocol. The extended protocol (events,
// time info, pins, speakers, the later opcodes) is in aeffectx.h.
//
// Written for the binary interface that hosts expect: every value is the one hosts send
// and answer, and every structure has the size and field offsets that hosts use, on
// 64-bit and 32-bit x86. The checks at the end of aeffectx.h hold us to that.
//
// JUCE includes this file inside its own namespace (Vst2), so it must not include any
// other header: it only uses built-in types.

#ifndef KOLBRIN_VST2_AEFFECT_H
#define KOLBRIN_VST2_AEFFECT_H

// Hosts and plug-ins call each other with the C calling convention; on 32-bit Windows it
// has to be named because a compiler may be told to default to another one.
#ifndef VSTCALLBACK
#if defined(_WIN32)
#define VSTCALLBACK __cdecl
#else
#define VSTCALLBACK
#endif
#endif

// Four characters packed into one 32-bit code, the first in the most significant byte.
// Plain int, not VstInt32: the macro is also used outside the namespace JUCE wraps us in.
#ifndef CCONST
#define CCONST(a, b, c, d) ((((int)(a)) << 24) | (((int)(b)) << 16) | (((int)(c)) << 8) | ((int)(d)))
#endif

// The interface version a 2.4 plug-in or host reports (effGetVstVersion, audioMasterVersion).
#define kVstVersion 2400

// Structures are laid out with at most 8-byte alignment on every compiler, as hosts do.
#if defined(__GNUC__) || defined(__clang__) || defined(_MSC_VER)
#pragma pack(push, 8)
#endif

typedef short VstInt16;
typedef int VstInt32;
typedef long long VstInt64;

// An integer as wide as a pointer: the dispatcher's value argument and return value carry
// pointers on 64-bit systems.
#if defined(_WIN64) || defined(__LP64__) || defined(__x86_64__) || defined(_M_X64) || defined(__aarch64__)
typedef VstInt64 VstIntPtr;
#else
typedef VstInt32 VstIntPtr;
#endif

typedef struct AEffect AEffect;

typedef VstIntPtr(VSTCALLBACK* audioMasterCallback)(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                                    VstIntPtr value, void* ptr, float opt);
typedef VstIntPtr(VSTCALLBACK* AEffectDispatcherProc)(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                                      VstIntPtr value, void* ptr, float opt);
typedef void(VSTCALLBACK* AEffectProcessProc)(AEffect* effect, float** inputs, float** outputs,
                                              VstInt32 sampleFrames);
typedef void(VSTCALLBACK* AEffectProcessDoubleProc)(AEffect* effect, double** inputs, double** outputs,
                                                    VstInt32 sampleFrames);
typedef void(VSTCALLBACK* AEffectSetParameterProc)(AEffect* effect, VstInt32 index, float parameter);
typedef float(VSTCALLBACK* AEffectGetParameterProc)(AEffect* effect, VstInt32 index);

// 'VstP': the value of AEffect::magic.
#define kEffectMagic 0x56737450

// What the plug-in's entry point returns and the host holds on to for the effect's life.
struct AEffect
{
    VstInt32 magic;                   // kEffectMagic
    AEffectDispatcherProc dispatcher; // every opcode below goes through here
    AEffectProcessProc process;       // accumulating processing, no longer used by hosts
    AEffectSetParameterProc setParameter;
    AEffectGetParameterProc getParameter;
    VstInt32 numPrograms;
    VstInt32 numParams;
    VstInt32 numInputs;
    VstInt32 numOutputs;
    VstInt32 flags;         // VstAEffectFlags
    VstIntPtr resvd1;       // reserved for the host
    VstIntPtr resvd2;       // reserved for the host
    VstInt32 initialDelay;  // latency in samples
    VstInt32 realQualities; // unused
    VstInt32 offQualities;  // unused
    float ioRatio;          // unused
    void* object;           // the plug-in's own instance
    void* user;             // free for the plug-in's use
    VstInt32 uniqueID;      // four-character code
    VstInt32 version;
    AEffectProcessProc processReplacing;
    AEffectProcessDoubleProc processDoubleReplacing;
    char future[56]; // zero
};

// Opcodes that the host sends through AEffect::dispatcher (first part; aeffectx.h continues).
enum AEffectOpcodes
{
    effOpen = 0,
    effClose = 1,
    effSetProgram = 2,      // value: program index
    effGetProgram = 3,      // returns the current program
    effSetProgramName = 4,  // ptr: name
    effGetProgramName = 5,  // ptr: buffer of kVstMaxProgNameLen + 1
    effGetParamLabel = 6,   // index, ptr: buffer
    effGetParamDisplay = 7, // index, ptr: buffer
    effGetParamName = 8,    // index, ptr: buffer
    effGetVu = 9,
    effSetSampleRate = 10, // opt: sample rate
    effSetBlockSize = 11,  // value: largest block size
    effMainsChanged = 12,  // value: 1 resume, 0 suspend
    effEditGetRect = 13,   // ptr: ERect** to fill
    effEditOpen = 14,      // ptr: native parent window
    effEditClose = 15,
    effEditDraw = 16,
    effEditMouse = 17,
    effEditKey = 18,
    effEditIdle = 19,
    effEditTop = 20,
    effEditSleep = 21,
    effIdentify = 22,
    effGetChunk = 23, // index: 0 bank, 1 program; ptr: void** to fill; returns the size
    effSetChunk = 24, // index: 0 bank, 1 program; value: size; ptr: data
    effNumOpcodes = 25
};

// Opcodes that the plug-in sends to the host's callback (first part; aeffectx.h continues).
enum AudioMasterOpcodes
{
    audioMasterAutomate = 0, // index: parameter, opt: normalised value
    audioMasterVersion = 1,  // returns the host's interface version
    audioMasterCurrentId = 2,
    audioMasterIdle = 3,
    audioMasterPinConnected = 4
};

enum VstAEffectFlags
{
    effFlagsHasEditor = 1 << 0,
    effFlagsHasClip = 1 << 1,
    effFlagsHasVu = 1 << 2,
    effFlagsCanMono = 1 << 3,
    effFlagsCanReplacing = 1 << 4,
    effFlagsProgramChunks = 1 << 5,
    effFlagsIsSynth = 1 << 8,
    effFlagsNoSoundInStop = 1 << 9,
    effFlagsExtIsAsync = 1 << 10,
    effFlagsExtHasBuffer = 1 << 11,
    effFlagsCanDoubleReplacing = 1 << 12
};

// Buffer lengths, without the terminating zero, that hosts provide for the string opcodes.
enum VstStringConstants
{
    kVstMaxProgNameLen = 24,
    kVstMaxParamStrLen = 8,
    kVstMaxVendorStrLen = 64,
    kVstMaxProductStrLen = 64,
    kVstMaxEffectNameLen = 32
};

#if defined(__GNUC__) || defined(__clang__) || defined(_MSC_VER)
#pragma pack(pop)
#endif

#endif // KOLBRIN_VST2_AEFFECT_H
