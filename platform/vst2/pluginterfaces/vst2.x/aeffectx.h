// Kolbrin's own description of the VST 2.4 plug-in interface, extended protocol: events,
// time info, pin and parameter properties, speaker arrangements, the editor rectangle and
// the opcodes added after the core set. See aeffect.h for the ground rules.

#ifndef KOLBRIN_VST2_AEFFECTX_H
#define KOLBRIN_VST2_AEFFECTX_H

#include "aeffect.h"

#if defined(__GNUC__) || defined(__clang__) || defined(_MSC_VER)
#pragma pack(push, 8)
#endif

enum Vst2StringConstants
{
    kVstMaxNameLen = 64,
    kVstMaxLabelLen = 64,
    kVstMaxShortLabelLen = 8,
    kVstMaxCategLabelLen = 24,
    kVstMaxFileNameLen = 100
};

//==============================================================================
// Events (effProcessEvents, audioMasterProcessEvents)

enum VstEventTypes
{
    kVstMidiType = 1,
    kVstAudioType = 2,
    kVstVideoType = 3,
    kVstParameterType = 4,
    kVstTriggerType = 5,
    kVstSysExType = 6
};

// The common head of every event; byteSize tells the full size of the concrete event.
struct VstEvent
{
    VstInt32 type;
    VstInt32 byteSize;
    VstInt32 deltaFrames; // sample offset into the current block
    VstInt32 flags;
    char data[16];
};

// A list of events. The array is declared with two entries but is as long as numEvents:
// senders allocate the structure with room for all of them.
struct VstEvents
{
    VstInt32 numEvents;
    VstIntPtr reserved;
    VstEvent* events[2];
};

enum VstMidiEventFlags
{
    kVstMidiEventIsRealtime = 1 << 0
};

struct VstMidiEvent
{
    VstInt32 type; // kVstMidiType
    VstInt32 byteSize;
    VstInt32 deltaFrames;
    VstInt32 flags; // VstMidiEventFlags
    VstInt32 noteLength;
    VstInt32 noteOffset;
    char midiData[4]; // one to three MIDI bytes, the rest zero
    char detune;
    char noteOffVelocity;
    char reserved1;
    char reserved2;
};

struct VstMidiSysexEvent
{
    VstInt32 type; // kVstSysExType
    VstInt32 byteSize;
    VstInt32 deltaFrames;
    VstInt32 flags;
    VstInt32 dumpBytes; // size of sysexDump
    VstIntPtr resvd1;
    char* sysexDump;
    VstIntPtr resvd2;
};

//==============================================================================
// Transport and time (audioMasterGetTime)

struct VstTimeInfo
{
    double samplePos; // in samples since the start of the song
    double sampleRate;
    double nanoSeconds; // system time
    double ppqPos;      // in quarter notes
    double tempo;       // beats per minute
    double barStartPos; // quarter-note position of the last bar start
    double cycleStartPos;
    double cycleEndPos;
    VstInt32 timeSigNumerator;
    VstInt32 timeSigDenominator;
    VstInt32 smpteOffset;    // in 80ths of a frame
    VstInt32 smpteFrameRate; // VstSmpteFrameRate
    VstInt32 samplesToNextClock;
    VstInt32 flags; // VstTimeInfoFlags
};

enum VstTimeInfoFlags
{
    kVstTransportChanged = 1 << 0,
    kVstTransportPlaying = 1 << 1,
    kVstTransportCycleActive = 1 << 2,
    kVstTransportRecording = 1 << 3,
    kVstAutomationWriting = 1 << 6,
    kVstAutomationReading = 1 << 7,
    kVstNanosValid = 1 << 8,
    kVstPpqPosValid = 1 << 9,
    kVstTempoValid = 1 << 10,
    kVstBarsValid = 1 << 11,
    kVstCyclePosValid = 1 << 12,
    kVstTimeSigValid = 1 << 13,
    kVstSmpteValid = 1 << 14,
    kVstClockValid = 1 << 15
};

enum VstSmpteFrameRate
{
    kVstSmpte24fps = 0,
    kVstSmpte25fps = 1,
    kVstSmpte2997fps = 2,
    kVstSmpte30fps = 3,
    kVstSmpte2997dfps = 4,
    kVstSmpte30dfps = 5,
    kVstSmpteFilm16mm = 6,
    kVstSmpteFilm35mm = 7,
    kVstSmpte239fps = 10,
    kVstSmpte249fps = 11,
    kVstSmpte599fps = 12,
    kVstSmpte60fps = 13
};

//==============================================================================
// Host opcodes, continued from AudioMasterOpcodes

enum AudioMasterOpcodesX
{
    audioMasterWantMidi = 6,
    audioMasterGetTime = 7,       // value: VstTimeInfoFlags wanted; returns VstTimeInfo*
    audioMasterProcessEvents = 8, // ptr: VstEvents*
    audioMasterSetTime = 9,
    audioMasterTempoAt = 10,
    audioMasterGetNumAutomatableParameters = 11,
    audioMasterGetParameterQuantization = 12,
    audioMasterIOChanged = 13, // the effect's numInputs, numOutputs or initialDelay changed
    audioMasterNeedIdle = 14,
    audioMasterSizeWindow = 15, // index: width, value: height
    audioMasterGetSampleRate = 16,
    audioMasterGetBlockSize = 17,
    audioMasterGetInputLatency = 18,
    audioMasterGetOutputLatency = 19,
    audioMasterGetPreviousPlug = 20,
    audioMasterGetNextPlug = 21,
    audioMasterWillReplaceOrAccumulate = 22,
    audioMasterGetCurrentProcessLevel = 23, // returns VstProcessLevels
    audioMasterGetAutomationState = 24,     // returns VstAutomationStates
    audioMasterOfflineStart = 25,
    audioMasterOfflineRead = 26,
    audioMasterOfflineWrite = 27,
    audioMasterOfflineGetCurrentPass = 28,
    audioMasterOfflineGetCurrentMetaPass = 29,
    audioMasterSetOutputSampleRate = 30,
    audioMasterGetOutputSpeakerArrangement = 31,
    audioMasterGetVendorString = 32,  // ptr: buffer of kVstMaxVendorStrLen
    audioMasterGetProductString = 33, // ptr: buffer of kVstMaxProductStrLen
    audioMasterGetVendorVersion = 34,
    audioMasterVendorSpecific = 35,
    audioMasterSetIcon = 36,
    audioMasterCanDo = 37, // ptr: capability text; returns 1 yes, 0 don't know, -1 no
    audioMasterGetLanguage = 38,
    audioMasterOpenWindow = 39,
    audioMasterCloseWindow = 40,
    audioMasterGetDirectory = 41,
    audioMasterUpdateDisplay = 42,
    audioMasterBeginEdit = 43, // index: parameter
    audioMasterEndEdit = 44,   // index: parameter
    audioMasterOpenFileSelector = 45,
    audioMasterCloseFileSelector = 46,
    audioMasterEditFile = 47,
    audioMasterGetChunkFile = 48,
    audioMasterGetInputSpeakerArrangement = 49
};

//==============================================================================
// Effect opcodes, continued from AEffectOpcodes

enum AEffectXOpcodes
{
    effProcessEvents = 25,    // ptr: VstEvents*
    effCanBeAutomated = 26,   // index: parameter
    effString2Parameter = 27, // index: parameter, ptr: text
    effGetNumProgramCategories = 28,
    effGetProgramNameIndexed = 29, // index: program, ptr: buffer of kVstMaxProgNameLen + 1
    effCopyProgram = 30,
    effConnectInput = 31,
    effConnectOutput = 32,
    effGetInputProperties = 33,  // index: pin, ptr: VstPinProperties*
    effGetOutputProperties = 34, // index: pin, ptr: VstPinProperties*
    effGetPlugCategory = 35,     // returns VstPlugCategory
    effGetCurrentPosition = 36,
    effGetDestinationBuffer = 37,
    effOfflineNotify = 38,
    effOfflinePrepare = 39,
    effOfflineRun = 40,
    effProcessVarIo = 41,
    effSetSpeakerArrangement = 42, // value: input VstSpeakerArrangement*, ptr: output one
    effSetBlockSizeAndSampleRate = 43,
    effSetBypass = 44,     // value: 1 bypass on, 0 off
    effGetEffectName = 45, // ptr: buffer of kVstMaxEffectNameLen + 1
    effGetErrorText = 46,
    effGetVendorString = 47,  // ptr: buffer of kVstMaxVendorStrLen + 1
    effGetProductString = 48, // ptr: buffer of kVstMaxProductStrLen + 1
    effGetVendorVersion = 49,
    effVendorSpecific = 50,
    effCanDo = 51,       // ptr: capability text; returns 1 yes, 0 don't know, -1 no
    effGetTailSize = 52, // returns the tail in samples (0: default, 1: no tail)
    effIdle = 53,
    effGetIcon = 54,
    effSetViewPosition = 55,
    effGetParameterProperties = 56, // index: parameter, ptr: VstParameterProperties*
    effKeysRequired = 57,           // returns 1 when the editor does not need keyboard focus
    effGetVstVersion = 58,
    effEditKeyDown = 59,
    effEditKeyUp = 60,
    effSetEditKnob = 61,
    effGetMidiProgramName = 62,
    effGetCurrentMidiProgram = 63,
    effGetMidiProgramCategory = 64,
    effHasMidiProgramsChanged = 65,
    effGetMidiKeyName = 66,
    effBeginSetProgram = 67,
    effEndSetProgram = 68,
    effGetSpeakerArrangement = 69, // value: VstSpeakerArrangement** input, ptr: ** output
    effShellGetNextPlugin = 70,
    effStartProcess = 71,
    effStopProcess = 72,
    effSetTotalSampleToProcess = 73,
    effSetPanLaw = 74,
    effBeginLoadBank = 75,
    effBeginLoadProgram = 76,
    effSetProcessPrecision = 77, // value: VstProcessPrecision
    effGetNumMidiInputChannels = 78,
    effGetNumMidiOutputChannels = 79
};

enum VstProcessPrecision
{
    kVstProcessPrecision32 = 0,
    kVstProcessPrecision64 = 1
};

enum VstProcessLevels
{
    kVstProcessLevelUnknown = 0,
    kVstProcessLevelUser = 1,
    kVstProcessLevelRealtime = 2,
    kVstProcessLevelPrefetch = 3,
    kVstProcessLevelOffline = 4
};

enum VstAutomationStates
{
    kVstAutomationUnsupported = 0,
    kVstAutomationOff = 1,
    kVstAutomationRead = 2,
    kVstAutomationWrite = 3,
    kVstAutomationReadWrite = 4
};

enum VstHostLanguage
{
    kVstLangEnglish = 1,
    kVstLangGerman = 2,
    kVstLangFrench = 3,
    kVstLangItalian = 4,
    kVstLangSpanish = 5,
    kVstLangJapanese = 6
};

enum VstPlugCategory
{
    kPlugCategUnknown = 0,
    kPlugCategEffect = 1,
    kPlugCategSynth = 2,
    kPlugCategAnalysis = 3,
    kPlugCategMastering = 4,
    kPlugCategSpacializer = 5,
    kPlugCategRoomFx = 6,
    kPlugSurroundFx = 7,
    kPlugCategRestoration = 8,
    kPlugCategOfflineProcess = 9,
    kPlugCategShell = 10,
    kPlugCategGenerator = 11,
    kPlugCategMaxCount = 12
};

//==============================================================================
// Parameter and pin properties

struct VstParameterProperties
{
    float stepFloat;
    float smallStepFloat;
    float largeStepFloat;
    char label[kVstMaxLabelLen];
    VstInt32 flags; // VstParameterFlags
    VstInt32 minInteger;
    VstInt32 maxInteger;
    VstInt32 stepInteger;
    VstInt32 largeStepInteger;
    char shortLabel[kVstMaxShortLabelLen];
    VstInt16 displayIndex;
    VstInt16 category;
    VstInt16 numParametersInCategory;
    VstInt16 reserved;
    char categoryLabel[kVstMaxCategLabelLen];
    char future[16];
};

enum VstParameterFlags
{
    kVstParameterIsSwitch = 1 << 0,
    kVstParameterUsesIntegerMinMax = 1 << 1,
    kVstParameterUsesFloatStep = 1 << 2,
    kVstParameterUsesIntStep = 1 << 3,
    kVstParameterSupportsDisplayIndex = 1 << 4,
    kVstParameterSupportsDisplayCategory = 1 << 5,
    kVstParameterCanRamp = 1 << 6
};

struct VstPinProperties
{
    char label[kVstMaxLabelLen];
    VstInt32 flags;           // VstPinPropertiesFlags
    VstInt32 arrangementType; // VstSpeakerArrangementType
    char shortLabel[kVstMaxShortLabelLen];
    char future[48];
};

enum VstPinPropertiesFlags
{
    kVstPinIsActive = 1 << 0,
    kVstPinIsStereo = 1 << 1,
    kVstPinUseSpeaker = 1 << 2
};

//==============================================================================
// Speaker arrangements (effSetSpeakerArrangement, effGetSpeakerArrangement)

struct VstSpeakerProperties
{
    float azimuth;   // radians, -pi to pi
    float elevation; // radians, -pi/2 to pi/2
    float radius;    // metres
    float reserved;
    char name[kVstMaxNameLen];
    VstInt32 type; // VstSpeakerType
    char future[28];
};

// Declared with eight speakers, the largest count most hosts pass; an arrangement with more
// channels is allocated longer. Code that sizes one from sizeof relies on the eight.
struct VstSpeakerArrangement
{
    VstInt32 type; // VstSpeakerArrangementType
    VstInt32 numChannels;
    VstSpeakerProperties speakers[8];
};

enum VstSpeakerType
{
    kSpeakerUndefined = 0x7fffffff,
    kSpeakerM = 0,
    kSpeakerL = 1,
    kSpeakerR = 2,
    kSpeakerC = 3,
    kSpeakerLfe = 4,
    kSpeakerLs = 5,
    kSpeakerRs = 6,
    kSpeakerLc = 7,
    kSpeakerRc = 8,
    kSpeakerS = 9,
    kSpeakerCs = kSpeakerS,
    kSpeakerSl = 10,
    kSpeakerSr = 11,
    kSpeakerTm = 12,
    kSpeakerTfl = 13,
    kSpeakerTfc = 14,
    kSpeakerTfr = 15,
    kSpeakerTrl = 16,
    kSpeakerTrc = 17,
    kSpeakerTrr = 18,
    kSpeakerLfe2 = 19
};

enum VstSpeakerArrangementType
{
    kSpeakerArrUserDefined = -2,
    kSpeakerArrEmpty = -1,
    kSpeakerArrMono = 0,
    kSpeakerArrStereo = 1,
    kSpeakerArrStereoSurround = 2,
    kSpeakerArrStereoCenter = 3,
    kSpeakerArrStereoSide = 4,
    kSpeakerArrStereoCLfe = 5,
    kSpeakerArr30Cine = 6,
    kSpeakerArr30Music = 7,
    kSpeakerArr31Cine = 8,
    kSpeakerArr31Music = 9,
    kSpeakerArr40Cine = 10,
    kSpeakerArr40Music = 11,
    kSpeakerArr41Cine = 12,
    kSpeakerArr41Music = 13,
    kSpeakerArr50 = 14,
    kSpeakerArr51 = 15,
    kSpeakerArr60Cine = 16,
    kSpeakerArr60Music = 17,
    kSpeakerArr61Cine = 18,
    kSpeakerArr61Music = 19,
    kSpeakerArr70Cine = 20,
    kSpeakerArr70Music = 21,
    kSpeakerArr71Cine = 22,
    kSpeakerArr71Music = 23,
    kSpeakerArr80Cine = 24,
    kSpeakerArr80Music = 25,
    kSpeakerArr81Cine = 26,
    kSpeakerArr81Music = 27,
    kSpeakerArr102 = 28,
    kNumSpeakerArr = 29
};

//==============================================================================
// Editor

// The editor's rectangle in pixels (effEditGetRect).
struct ERect
{
    VstInt16 top;
    VstInt16 left;
    VstInt16 bottom;
    VstInt16 right;
};

#if defined(__GNUC__) || defined(__clang__) || defined(_MSC_VER)
#pragma pack(pop)
#endif

//==============================================================================
// The layout hosts expect, on 64-bit (first figure) and 32-bit x86. A mismatch here is a
// plug-in that reads garbage or writes past a host's buffer, so it must not compile.

#if defined(__cplusplus) && __cplusplus >= 201103L &&                                                        \
    (defined(__GNUC__) || defined(__clang__) || defined(_MSC_VER))
#define KOLBRIN_VST2_LAYOUT(is64, is32) (sizeof(void*) == 8 ? (is64) : (is32))
#define KOLBRIN_VST2_SIZE(type, is64, is32)                                                                  \
    static_assert(sizeof(type) == KOLBRIN_VST2_LAYOUT(is64, is32), "size of " #type)
#define KOLBRIN_VST2_OFFSET(type, field, is64, is32)                                                         \
    static_assert(__builtin_offsetof(type, field) == KOLBRIN_VST2_LAYOUT(is64, is32),                        \
                  "offset of " #type "::" #field)

static_assert(sizeof(VstInt16) == 2 && sizeof(VstInt32) == 4 && sizeof(VstInt64) == 8, "integer widths");
static_assert(sizeof(VstIntPtr) == sizeof(void*), "VstIntPtr holds a pointer");

KOLBRIN_VST2_SIZE(AEffect, 192, 144);
KOLBRIN_VST2_OFFSET(AEffect, magic, 0, 0);
KOLBRIN_VST2_OFFSET(AEffect, dispatcher, 8, 4);
KOLBRIN_VST2_OFFSET(AEffect, process, 16, 8);
KOLBRIN_VST2_OFFSET(AEffect, setParameter, 24, 12);
KOLBRIN_VST2_OFFSET(AEffect, getParameter, 32, 16);
KOLBRIN_VST2_OFFSET(AEffect, numPrograms, 40, 20);
KOLBRIN_VST2_OFFSET(AEffect, numParams, 44, 24);
KOLBRIN_VST2_OFFSET(AEffect, numInputs, 48, 28);
KOLBRIN_VST2_OFFSET(AEffect, numOutputs, 52, 32);
KOLBRIN_VST2_OFFSET(AEffect, flags, 56, 36);
KOLBRIN_VST2_OFFSET(AEffect, resvd1, 64, 40);
KOLBRIN_VST2_OFFSET(AEffect, resvd2, 72, 44);
KOLBRIN_VST2_OFFSET(AEffect, initialDelay, 80, 48);
KOLBRIN_VST2_OFFSET(AEffect, realQualities, 84, 52);
KOLBRIN_VST2_OFFSET(AEffect, offQualities, 88, 56);
KOLBRIN_VST2_OFFSET(AEffect, ioRatio, 92, 60);
KOLBRIN_VST2_OFFSET(AEffect, object, 96, 64);
KOLBRIN_VST2_OFFSET(AEffect, user, 104, 68);
KOLBRIN_VST2_OFFSET(AEffect, uniqueID, 112, 72);
KOLBRIN_VST2_OFFSET(AEffect, version, 116, 76);
KOLBRIN_VST2_OFFSET(AEffect, processReplacing, 120, 80);
KOLBRIN_VST2_OFFSET(AEffect, processDoubleReplacing, 128, 84);
KOLBRIN_VST2_OFFSET(AEffect, future, 136, 88);

KOLBRIN_VST2_SIZE(VstEvent, 32, 32);
KOLBRIN_VST2_OFFSET(VstEvent, deltaFrames, 8, 8);
KOLBRIN_VST2_OFFSET(VstEvent, data, 16, 16);

KOLBRIN_VST2_SIZE(VstEvents, 32, 16);
KOLBRIN_VST2_OFFSET(VstEvents, reserved, 8, 4);
KOLBRIN_VST2_OFFSET(VstEvents, events, 16, 8);

KOLBRIN_VST2_SIZE(VstMidiEvent, 32, 32);
KOLBRIN_VST2_OFFSET(VstMidiEvent, noteLength, 16, 16);
KOLBRIN_VST2_OFFSET(VstMidiEvent, noteOffset, 20, 20);
KOLBRIN_VST2_OFFSET(VstMidiEvent, midiData, 24, 24);
KOLBRIN_VST2_OFFSET(VstMidiEvent, detune, 28, 28);
KOLBRIN_VST2_OFFSET(VstMidiEvent, noteOffVelocity, 29, 29);

KOLBRIN_VST2_SIZE(VstMidiSysexEvent, 48, 32);
KOLBRIN_VST2_OFFSET(VstMidiSysexEvent, dumpBytes, 16, 16);
KOLBRIN_VST2_OFFSET(VstMidiSysexEvent, resvd1, 24, 20);
KOLBRIN_VST2_OFFSET(VstMidiSysexEvent, sysexDump, 32, 24);
KOLBRIN_VST2_OFFSET(VstMidiSysexEvent, resvd2, 40, 28);

KOLBRIN_VST2_SIZE(VstTimeInfo, 88, 88);
KOLBRIN_VST2_OFFSET(VstTimeInfo, tempo, 32, 32);
KOLBRIN_VST2_OFFSET(VstTimeInfo, cycleEndPos, 56, 56);
KOLBRIN_VST2_OFFSET(VstTimeInfo, timeSigNumerator, 64, 64);
KOLBRIN_VST2_OFFSET(VstTimeInfo, smpteOffset, 72, 72);
KOLBRIN_VST2_OFFSET(VstTimeInfo, smpteFrameRate, 76, 76);
KOLBRIN_VST2_OFFSET(VstTimeInfo, samplesToNextClock, 80, 80);
KOLBRIN_VST2_OFFSET(VstTimeInfo, flags, 84, 84);

KOLBRIN_VST2_SIZE(VstParameterProperties, 152, 152);
KOLBRIN_VST2_OFFSET(VstParameterProperties, label, 12, 12);
KOLBRIN_VST2_OFFSET(VstParameterProperties, flags, 76, 76);
KOLBRIN_VST2_OFFSET(VstParameterProperties, shortLabel, 96, 96);
KOLBRIN_VST2_OFFSET(VstParameterProperties, displayIndex, 104, 104);
KOLBRIN_VST2_OFFSET(VstParameterProperties, categoryLabel, 112, 112);
KOLBRIN_VST2_OFFSET(VstParameterProperties, future, 136, 136);

KOLBRIN_VST2_SIZE(VstPinProperties, 128, 128);
KOLBRIN_VST2_OFFSET(VstPinProperties, flags, 64, 64);
KOLBRIN_VST2_OFFSET(VstPinProperties, arrangementType, 68, 68);
KOLBRIN_VST2_OFFSET(VstPinProperties, shortLabel, 72, 72);
KOLBRIN_VST2_OFFSET(VstPinProperties, future, 80, 80);

KOLBRIN_VST2_SIZE(VstSpeakerProperties, 112, 112);
KOLBRIN_VST2_OFFSET(VstSpeakerProperties, name, 16, 16);
KOLBRIN_VST2_OFFSET(VstSpeakerProperties, type, 80, 80);
KOLBRIN_VST2_OFFSET(VstSpeakerProperties, future, 84, 84);

KOLBRIN_VST2_SIZE(VstSpeakerArrangement, 904, 904);
KOLBRIN_VST2_OFFSET(VstSpeakerArrangement, speakers, 8, 8);

KOLBRIN_VST2_SIZE(ERect, 8, 8);
KOLBRIN_VST2_OFFSET(ERect, right, 6, 6);

#undef KOLBRIN_VST2_OFFSET
#undef KOLBRIN_VST2_SIZE
#undef KOLBRIN_VST2_LAYOUT
#endif

#endif // KOLBRIN_VST2_AEFFECTX_H
