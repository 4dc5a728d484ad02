// What a VST2 host learns about the plug-in from its entry point and dispatcher.

#include "DynamicLibrary.h"
#include "PluginFixture.h"

namespace PMA::E2E
{
namespace
{

using IdentityTest = PluginTest;

// Reads the effect structure and the dispatcher's answers with no sample rate, block size or
// resume beforehand, because a host may scan a plug-in without ever running it.
TEST_F(IdentityTest, EffectDescribesItselfBeforeAnyPreparation)
{
    const auto& fx = effect->effect();
    EXPECT_EQ(fx.magic, kEffectMagic);
    EXPECT_EQ(fx.numInputs, 2);
    EXPECT_EQ(fx.numOutputs, 2);
    EXPECT_EQ(fx.flags, 0x1231);
    EXPECT_EQ(fx.uniqueID, CCONST('K', 'o', 'l', 'b'));
    EXPECT_EQ(fx.version, 0x00030000);
    EXPECT_EQ(fx.numParams, 4);
    EXPECT_EQ(fx.numPrograms, 4);
    // Zero holds only until the first resume; the latency test below then expects 16.
    EXPECT_EQ(fx.initialDelay, 0);
    EXPECT_NE(fx.processReplacing, nullptr);
    EXPECT_NE(fx.processDoubleReplacing, nullptr);

    EXPECT_EQ(effect->effectName(), "Kolbrin");
    EXPECT_EQ(effect->productString(), "Kolbrin");
    EXPECT_EQ(effect->vendorString(), "Pellmar Audio");
    EXPECT_EQ(effect->vendorVersion(), 0x00030000);
    EXPECT_EQ(effect->category(), Vst2::kPlugCategEffect);
    EXPECT_EQ(effect->vstVersion(), 2400);
    EXPECT_EQ(effect->tailSize(), 0);
}

// In VST2 a canDo answer of 1 means yes, -1 means no and 0 means don't know. The MIDI queries must
// therefore be refused outright, and a 0 from an unhandled query would fail here.
TEST_F(IdentityTest, AnswersCapabilityQueries)
{
    const std::pair<const char*, int> answers[] = {
        {"bypass", 1},
        {"receiveVstEvents", -1},
        {"receiveVstMidiEvent", -1},
        {"receiveVstMidiEvents", -1},
        {"sendVstEvents", -1},
        {"sendVstMidiEvent", -1},
        {"sendVstMidiEvents", -1},
    };
    for (const auto& [query, answer] : answers)
        EXPECT_EQ(effect->canDo(query), answer) << query;

    EXPECT_EQ(effect->keysRequired(), 1) << "1: the editor needs no keyboard focus";
    EXPECT_EQ(effect->numMidiInputChannels(), 0);
    EXPECT_EQ(effect->numMidiOutputChannels(), 0);
}

TEST_F(IdentityTest, ReportsItsLatencyOnceAtTheFirstResume)
{
    effect->setSampleRate(48000.0);
    effect->setBlockSize(512);
    effect->resume();
    EXPECT_EQ(effect->effect().initialDelay, 16);
    // The notice may arrive after resume() has returned, so the test waits up to two seconds
    // instead of reading the count at once.
    EXPECT_TRUE(effect->waitForHostCalls(Vst2::audioMasterIOChanged, 1, std::chrono::seconds(2)));

    // A second notice, or one for a later resume, would make hosts re-read for nothing.
    effect->waitForHostCalls(Vst2::audioMasterIOChanged, 2, std::chrono::milliseconds(300));
    effect->suspend();
    effect->setSampleRate(44100.0);
    effect->resume();
    EXPECT_EQ(effect->effect().initialDelay, 16);
    // The result of this wait is ignored on purpose: running into the timeout is the expected
    // outcome. It only gives a late second notice time to arrive before the count below, which
    // covers both resumes.
    effect->waitForHostCalls(Vst2::audioMasterIOChanged, 2, std::chrono::milliseconds(300));
    EXPECT_EQ(effect->hostCallCount(Vst2::audioMasterIOChanged), 1);
    // The change notice concerns the delay alone, so the channel counts must be the same as before
    // it.
    EXPECT_EQ(effect->effect().numInputs, 2);
    EXPECT_EQ(effect->effect().numOutputs, 2);
}

// Opens the library directly instead of using the fixture, since looking up symbols needs no
// effect instance.
TEST(PluginLibrary, ExportsOnlyTheEntryPoint)
{
    std::string error;
    const auto library = DynamicLibrary::open(pluginPath(), error);
    // A failed open has to stop the test here, because the lookups below go through this pointer;
    // the loader's message is printed with the failure.
    ASSERT_NE(library, nullptr) << error;
    EXPECT_NE(library->findSymbol("VSTPluginMain"), nullptr);
    // JUCE also defines a "main" entry point and our factory function; neither may leak out.
    for (const char* hidden : {"main", "_Z18createPluginFilterv"})
        EXPECT_EQ(library->findSymbol(hidden), nullptr) << hidden;
}

} // namespace
} // namespace PMA::E2E
