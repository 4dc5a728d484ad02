// The four choice parameters and the factory programs, as the host sees them.

#include "EffectReport.h"
#include "PluginFixture.h"

#include <vector>

namespace PMA::E2E
{
namespace
{

using ParametersTest = PluginTest;
using ProgramsTest = PluginTest;

// One parameter change announced by the plug-in, with its normalised value.
struct Automation
{
    int index;
    float value;
};

// Filters the recorded host calls down to automation and keeps their order, which the program test
// relies on. The record goes on growing, so callers clear it just before the action they want to
// observe.
std::vector<Automation> automationCalls(const HostedEffect& effect)
{
    std::vector<Automation> result;
    for (const auto& call : effect.hostCalls())
        if (call.opcode == Vst2::audioMasterAutomate)
            result.push_back({call.index, call.opt});
    return result;
}

// Values are normalised to 0 to 1 over the list of choices. The two "Off" defaults therefore
// differ: LowCut has "Off" first, at 0.0, and HiCut has it last, at 1.0.
TEST_F(ParametersTest, ParametersHaveTheirNamesDefaultsAndNoLabels)
{
    const char* names[] = {"Pow", "LowCut", "HiCut", "Z"};
    const float defaults[] = {1.0f, 0.0f, 1.0f, 0.0f};
    const char* texts[] = {"On", "Off", "Off", "500 Ohm"};
    ASSERT_EQ(effect->numParameters(), 4);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(effect->parameterName(i), names[i]);
        EXPECT_EQ(effect->parameterLabel(i), "");
        EXPECT_FLOAT_EQ(effect->parameter(i), defaults[i]);
        EXPECT_EQ(effect->parameterDisplay(i), texts[i]);
        EXPECT_TRUE(effect->canBeAutomated(i));
    }
}

// Walks through the full list of texts of each parameter. The order matters as much as the
// wording, since a choice's place in the list decides its normalised value: with 11 entries
// neighbours are 0.1 apart.
TEST_F(ParametersTest, EachParameterStepsThroughItsChoices)
{
    const std::vector<std::string> choices[] = {
        {"Off", "On"},
        {"Off", "50 CPS", "80 CPS", "100 CPS", "150 CPS", "250 CPS", "500 CPS", "750 CPS", "1000 CPS",
         "1500 CPS", "2000 CPS"},
        {"1.5 KCS", "2 KCS", "3 KCS", "4 KCS", "5 KCS", "6 KCS", "8 KCS", "10 KCS", "12 KCS", "15 KCS",
         "Off"},
        {"500 Ohm", "600 Ohm"},
    };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(EffectReport::parameterTexts(*effect, i), choices[i]) << effect->parameterName(i);
}

TEST_F(ParametersTest, NormalisedValuesSelectTheNearestChoice)
{
    struct Case
    {
        int index;
        float value;
        const char* text;
    };
    // With 11 choices the value is scaled by 10 and rounded: 0.96 gives 9.6 and so entry 10, "2000
    // CPS", where truncation would give "1500 CPS". The two-way switch is tested on either side of
    // 0.5, not at the tie itself.
    const Case cases[] = {
        {pow, 0.0f, "Off"},       {pow, 0.49f, "Off"},       {pow, 0.51f, "On"},
        {lowCut, 0.1f, "50 CPS"}, {lowCut, 0.5f, "250 CPS"}, {lowCut, 0.96f, "2000 CPS"},
        {hiCut, 0.0f, "1.5 KCS"}, {hiCut, 0.8f, "12 KCS"},   {impedance, 1.0f, "600 Ohm"},
    };
    for (const auto& c : cases)
    {
        effect->setParameter(c.index, c.value);
        EXPECT_EQ(effect->parameterDisplay(c.index), c.text) << c.index << " at " << c.value;
    }
}

TEST_F(ParametersTest, TextSetsTheParameterAndHostChangesAreNotEchoed)
{
    // Drops whatever was recorded while loading, so that the final check sees only the two changes
    // made here, one by text and one by value.
    effect->clearHostCalls();
    EXPECT_TRUE(effect->setParameterFromText(hiCut, "12 KCS"));
    EXPECT_EQ(effect->parameterDisplay(hiCut), "12 KCS");
    // "12 KCS" is entry 8 of 0 to 10, hence 0.8.
    EXPECT_NEAR(effect->parameter(hiCut), 0.8f, 1e-6f);

    effect->setParameter(lowCut, 0.3f);
    EXPECT_EQ(effect->parameterDisplay(lowCut), "100 CPS");
    EXPECT_TRUE(automationCalls(*effect).empty()) << "the host's own changes came back as automation";
}

TEST_F(ProgramsTest, ListsTheFactoryPrograms)
{
    const char* names[] = {"Default", "RemoveRumble", "Warmth", "Telephone"};
    ASSERT_EQ(effect->numPrograms(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(effect->programName(i), names[i]);
    EXPECT_EQ(effect->programName(4), "") << "an index past the list is refused";
    EXPECT_EQ(effect->currentProgram(), 0);
    EXPECT_EQ(effect->programName(), "Default");
}

// Goes through both moments at which a program request is ignored: the first one after loading,
// and the first one after the first resume. In each case the same request is repeated and must
// then work.
TEST_F(ProgramsTest, FirstRequestAfterLoadingAndAfterFirstResumeIsKeptBack)
{
    // A host that restores a project sends its state and then a program request; the
    // request must not overwrite the state.
    effect->setProgram(2);
    // Both the program number and the values have to stay, or the host would show a program that
    // is not the one in effect.
    EXPECT_EQ(effect->currentProgram(), 0);
    EXPECT_EQ(effect->parameterDisplay(hiCut), "Off");
    effect->setProgram(2);
    EXPECT_EQ(effect->currentProgram(), 2);
    EXPECT_EQ(effect->parameterDisplay(hiCut), "12 KCS");

    effect->setSampleRate(48000.0);
    effect->setBlockSize(512);
    effect->resume();
    // The request kept back after loading is already used up, so this one is ignored because of
    // the resume.
    effect->setProgram(3);
    EXPECT_EQ(effect->currentProgram(), 2);

    // A block of audio is processed before the request is repeated.
    playSilence(512);
    effect->setProgram(3);
    EXPECT_EQ(effect->currentProgram(), 3);
    EXPECT_EQ(effect->parameterDisplay(lowCut), "1500 CPS");
    EXPECT_EQ(effect->parameterDisplay(hiCut), "1.5 KCS");
}

TEST_F(ProgramsTest, ProgramsSetTheirValuesAndTellTheHostOfEach)
{
    // The programs below are requested once each and must take effect at once, so start() has to
    // leave the kept-back requests behind.
    start();
    struct Program
    {
        int index;
        const char* name;
        float values[4];
        const char* texts[4];
    };
    // Each program starts from the previous one, so every switch moves something.
    const Program programs[] = {
        {3, "Telephone", {1.0f, 0.9f, 0.0f, 0.0f}, {"On", "1500 CPS", "1.5 KCS", "500 Ohm"}},
        {2, "Warmth", {1.0f, 0.0f, 0.8f, 0.0f}, {"On", "Off", "12 KCS", "500 Ohm"}},
        {1, "RemoveRumble", {1.0f, 0.1f, 1.0f, 0.0f}, {"On", "50 CPS", "Off", "500 Ohm"}},
        {0, "Default", {1.0f, 0.0f, 1.0f, 0.0f}, {"On", "Off", "Off", "500 Ohm"}},
    };
    for (const auto& program : programs)
    {
        SCOPED_TRACE(program.name);
        // Without this the impedance would already be at the programs' 0.0, and a program that
        // failed to set it would go unnoticed.
        effect->setParameter(impedance, 1.0f); // a value of the host's own, to be overwritten
        // Clearing comes after the host's own change and before the program request, so the four
        // calls counted below belong to the program alone.
        effect->clearHostCalls();
        effect->setProgram(program.index);
        EXPECT_EQ(effect->currentProgram(), program.index);
        EXPECT_EQ(effect->programName(), program.name);

        // The host hears every value of the program, in parameter order.
        const auto automation = automationCalls(*effect);
        // Pow is 1.0 in all four programs and still has to be announced, so unchanged values count
        // too. A wrong size must end the test here, because the loop indexes four entries.
        ASSERT_EQ(automation.size(), 4u);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(automation[static_cast<size_t>(i)].index, i);
            EXPECT_NEAR(automation[static_cast<size_t>(i)].value, program.values[i], 1e-6f) << i;
            EXPECT_NEAR(effect->parameter(i), program.values[i], 1e-6f) << i;
            EXPECT_EQ(effect->parameterDisplay(i), program.texts[i]) << i;
        }
    }
}

// Starts from program 1 instead of the default, so that a fall back to program 0 would show.
// Indices on both sides of the valid 0 to 3 are tried, and the program's values must survive as
// well as its number.
TEST_F(ProgramsTest, RequestsOutsideTheListAndRenamingChangeNothing)
{
    start();
    effect->setProgram(1);
    ASSERT_EQ(effect->currentProgram(), 1);

    effect->setProgram(7);
    effect->setProgram(-2);
    EXPECT_EQ(effect->currentProgram(), 1);
    EXPECT_EQ(effect->parameterDisplay(lowCut), "50 CPS");

    effect->setProgramName("Mine");
    // The name is read both as the current program's and by index, since the host can ask either
    // way and both must still give the factory name.
    EXPECT_EQ(effect->programName(), "RemoveRumble");
    EXPECT_EQ(effect->programName(1), "RemoveRumble");
}

} // namespace
} // namespace PMA::E2E
