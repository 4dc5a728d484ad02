// The audio thread of a host that loads the built plug-in: its automation calls and its
// process calls, with JUCE's VST2 client, the parameter push and every filter redesign
// inside, allocate nothing. The plug-in is driven straight through its entry points, by a
// host callback that allocates nothing itself, so every allocation counted is the plug-in's.

#include "AllocationCounter.h"
#include "DynamicLibrary.h"
#include "PluginFixture.h"
#include "Vst2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

namespace PMA::E2E
{
namespace
{

Vst2::VstTimeInfo timeInfo{};

Vst2::VstIntPtr VSTCALLBACK quietHost(Vst2::AEffect*, Vst2::VstInt32 opcode, Vst2::VstInt32, Vst2::VstIntPtr,
                                      void*, float)
{
    switch (opcode)
    {
    case Vst2::audioMasterVersion:
        return 2400;
    case Vst2::audioMasterGetTime:
        return reinterpret_cast<Vst2::VstIntPtr>(&timeInfo);
    case Vst2::audioMasterGetCurrentProcessLevel:
        return Vst2::kVstProcessLevelRealtime;
    default:
        return 0;
    }
}

struct Counts
{
    std::size_t processCalls = 0;
    std::size_t parameterCalls = 0;
};

template <typename Sample> Counts allocationsWhileAutomating(double sampleRate)
{
    constexpr int blockSize = 256;
    constexpr int numBlocks = 120;

    std::string error;
    const auto library = DynamicLibrary::open(pluginPath(), error);
    EXPECT_NE(library, nullptr) << error;
    if (library == nullptr)
        return {};
    using EntryPoint = Vst2::AEffect*(VSTCALLBACK*)(Vst2::audioMasterCallback);
    const auto entryPoint = reinterpret_cast<EntryPoint>(library->findSymbol("VSTPluginMain"));
    EXPECT_NE(entryPoint, nullptr);
    if (entryPoint == nullptr)
        return {};

    Vst2::AEffect* effect = entryPoint(&quietHost);
    const auto dispatch = [effect](Vst2::VstInt32 opcode, Vst2::VstIntPtr value = 0, float opt = 0.0f)
    { return effect->dispatcher(effect, opcode, 0, value, nullptr, opt); };

    constexpr bool useDouble = std::is_same_v<Sample, double>;
    timeInfo = {};
    timeInfo.sampleRate = sampleRate;
    dispatch(Vst2::effOpen);
    dispatch(Vst2::effSetSampleRate, 0, static_cast<float>(sampleRate));
    dispatch(Vst2::effSetBlockSize, blockSize);
    dispatch(Vst2::effSetProcessPrecision,
             useDouble ? Vst2::kVstProcessPrecision64 : Vst2::kVstProcessPrecision32);
    dispatch(Vst2::effMainsChanged, 1);
    dispatch(Vst2::effStartProcess);

    std::vector<Sample> left(blockSize), right(blockSize);
    Sample* channels[2] = {left.data(), right.data()};
    const auto process = [&]
    {
        if constexpr (useDouble)
            effect->processDoubleReplacing(effect, channels, channels, blockSize);
        else
            effect->processReplacing(effect, channels, channels, blockSize);
        timeInfo.samplePos += blockSize;
    };
    process(); // the first callback after resuming does its one-time set-up

    {
        // The counter reaches into the library: a state request allocates there.
        void* chunk = nullptr;
        AllocationCounter::Scope scope;
        effect->dispatcher(effect, Vst2::effGetChunk, 0, 0, &chunk, 0.0f);
        EXPECT_GT(scope.count(), 0u);
    }

    Counts counts;
    unsigned seed = 1;
    for (int block = 0; block < numBlocks; ++block)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            seed = seed * 1664525u + 1013904223u;
            left[static_cast<size_t>(i)] =
                static_cast<Sample>(static_cast<double>(seed >> 8) / 16777216.0 - 0.5);
            right[static_cast<size_t>(i)] = -left[static_cast<size_t>(i)];
        }

        {
            // Hosts send automation from the audio thread, just before the block.
            AllocationCounter::Scope scope;
            effect->setParameter(effect, 0, block % 7 == 6 ? 0.0f : 1.0f);
            effect->setParameter(effect, 1, static_cast<float>(block % 11) / 10.0f);
            effect->setParameter(effect, 2, static_cast<float>((block * 3) % 11) / 10.0f);
            effect->setParameter(effect, 3, static_cast<float>(block % 2));
            counts.parameterCalls += scope.count();
        }

        AllocationCounter::Scope scope;
        process();
        counts.processCalls += scope.count();
    }

    // Filtered, not silent: the redesigns reached the sound.
    double largest = 0.0;
    for (const Sample value : left)
        largest = std::max(largest, std::abs(static_cast<double>(value)));
    EXPECT_TRUE(std::isfinite(largest));
    EXPECT_GT(largest, 0.0);

    dispatch(Vst2::effStopProcess);
    dispatch(Vst2::effMainsChanged, 0);
    dispatch(Vst2::effClose);
    return counts;
}

TEST(AudioThreadAllocations, NoneInTheHostsProcessCallsWhileEverySwitchIsAutomated)
{
    if (!AllocationCounter::countsLoadedLibraries())
        GTEST_SKIP()
            << "the allocations of a loaded library are counted only where the C allocator is replaced";
    for (const double rate : {48000.0, 96000.0, 192000.0})
    {
        SCOPED_TRACE(std::to_string(static_cast<int>(rate)) + " Hz");
        const auto viaFloat = allocationsWhileAutomating<float>(rate);
        const auto viaDouble = allocationsWhileAutomating<double>(rate);
        EXPECT_EQ(viaFloat.processCalls, 0u) << "float";
        EXPECT_EQ(viaDouble.processCalls, 0u) << "double";
        EXPECT_EQ(viaFloat.parameterCalls, 0u) << "float";
        EXPECT_EQ(viaDouble.parameterCalls, 0u) << "double";
    }
}

} // namespace
} // namespace PMA::E2E
