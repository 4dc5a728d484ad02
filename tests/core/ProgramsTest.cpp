/*
 * Checks the four factory presets as the host's programs: their names, their values and how
 * requests to select them are handled. A request passes a guard first, then has its number
 * clamped, and then writes the preset into the parameters, whose changes reach the signal
 * processing at the next block. The guard is up after construction and again after the first
 * preparation. One swallowed request or one processed block lowers it, so tests that want their
 * first request to count call armPrograms beforehand.
 */
#include "ProcessorFixture.h"

namespace
{
struct Choices
{
    const char *pow, *lowCut, *hiCut, *z;
};

// Compares the displayed texts rather than the raw indices, so the choice lists and the preset
// values are checked together.
void expectChoices(RecordingProcessor& p, const Choices& expected)
{
    EXPECT_EQ(p.parameter("Pow").getCurrentValueAsText(), expected.pow);
    EXPECT_EQ(p.parameter("LowCut").getCurrentValueAsText(), expected.lowCut);
    EXPECT_EQ(p.parameter("HiCut").getCurrentValueAsText(), expected.hiCut);
    EXPECT_EQ(p.parameter("Z").getCurrentValueAsText(), expected.z);
}

// Gets past the guard that swallows the first program request after loading.
void armPrograms(RecordingProcessor& p)
{
    // The order matters: the first preparation raises the guard, and the processed block after it
    // lowers it.
    p.processor.prepareToPlay(48000.0, 64);
    p.processBlock();
}
} // namespace

TEST(Programs, TheFactoryPresetsAreTheHostsPrograms)
{
    RecordingProcessor p;
    EXPECT_EQ(p.processor.getNumPrograms(), 4);
    EXPECT_EQ(p.processor.getCurrentProgram(), 0);
    const char* names[] = {"Default", "RemoveRumble", "Warmth", "Telephone"};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(p.processor.getProgramName(i), names[i]);
        EXPECT_EQ(p.processor.presets[i].index, i);
        EXPECT_EQ(p.processor.presets[i].numValues, 4);
    }
    // Names are clamped like selections: 4 gives the last preset and -1 the first.
    EXPECT_EQ(p.processor.getProgramName(4), "Telephone");
    EXPECT_EQ(p.processor.getProgramName(-1), "Default");

    // The factory names are fixed, so a rename from the host has no effect.
    p.processor.changeProgramName(1, "Renamed");
    EXPECT_EQ(p.processor.getProgramName(1), "RemoveRumble");
}

TEST(Programs, EachPresetSetsItsChoices)
{
    const Choices expected[] = {{"On", "Off", "Off", "500 Ohm"},
                                {"On", "50 CPS", "Off", "500 Ohm"},
                                {"On", "Off", "12 KCS", "500 Ohm"},
                                {"On", "1500 CPS", "1.5 KCS", "500 Ohm"}};
    RecordingProcessor p;
    armPrograms(p);
    // In this order each preset has to undo what the one before it left behind. Going from 3 to 1,
    // for example, must bring HiCut back from 1.5 KCS to Off.
    for (int i : {3, 1, 2, 0})
    {
        SCOPED_TRACE(i);
        p.processor.setCurrentProgram(i);
        EXPECT_EQ(p.processor.getCurrentProgram(), i);
        expectChoices(p, expected[i]);
    }
}

TEST(Programs, TheFirstRequestAfterConstructionAndAfterTheFirstPreparationIsSwallowed)
{
    RecordingProcessor p;
    p.processor.setCurrentProgram(2);
    EXPECT_EQ(p.processor.getCurrentProgram(), 0);
    expectChoices(p, {"On", "Off", "Off", "500 Ohm"});

    // The swallowed request has used up the guard, so the same request now works even though no
    // block has run.
    p.processor.setCurrentProgram(2);
    EXPECT_EQ(p.processor.getCurrentProgram(), 2);
    EXPECT_EQ(p.parameter("HiCut").getCurrentValueAsText(), "12 KCS");

    // This is the first preparation, so it raises the guard again; the program chosen earlier
    // stays selected.
    p.processor.prepareToPlay(44100.0, 128);
    p.processor.setCurrentProgram(3);
    EXPECT_EQ(p.processor.getCurrentProgram(), 2);
    EXPECT_EQ(p.parameter("HiCut").getCurrentValueAsText(), "12 KCS");

    p.processBlock();
    p.processor.setCurrentProgram(3);
    EXPECT_EQ(p.processor.getCurrentProgram(), 3);
    p.processor.setCurrentProgram(1);
    EXPECT_EQ(p.processor.getCurrentProgram(), 1);

    // Only the first preparation re-arms the guard.
    p.processor.prepareToPlay(96000.0, 128);
    p.processor.setCurrentProgram(2);
    EXPECT_EQ(p.processor.getCurrentProgram(), 2);
}

TEST(Programs, OutOfRangeRequestsAreClamped)
{
    RecordingProcessor p;
    armPrograms(p);
    // Out-of-range numbers go to the nearest end, so 7 selects preset 3 and, below, -2 selects
    // preset 0.
    p.processor.setCurrentProgram(7);
    EXPECT_EQ(p.processor.getCurrentProgram(), 3);
    expectChoices(p, {"On", "1500 CPS", "1.5 KCS", "500 Ohm"});

    p.processor.setCurrentProgram(-2);
    EXPECT_EQ(p.processor.getCurrentProgram(), 0);
    expectChoices(p, {"On", "Off", "Off", "500 Ohm"});
}

TEST(Programs, SelectingAProgramAgainReappliesIt)
{
    RecordingProcessor p;
    armPrograms(p);
    p.processor.setCurrentProgram(3);
    // These edits turn LowCut to Off and Z to 600 Ohm while the current program stays 3. Selecting
    // 3 again must therefore not be skipped as a request that changes nothing.
    p.parameter("LowCut").setValueNotifyingHost(0.0f);
    p.parameter("Z").setValueNotifyingHost(1.0f);
    p.processor.setCurrentProgram(3);
    expectChoices(p, {"On", "1500 CPS", "1.5 KCS", "500 Ohm"});
}

TEST(Programs, AProgramReachesTheSignalProcessingAtTheNextBlock)
{
    RecordingProcessor p;
    armPrograms(p);
    p.dsp->pushes.clear();
    p.processor.setCurrentProgram(3);
    p.processBlock();
    // Preset 3 moves only LowCut, to index 9, and HiCut, to index 0. Pow and Z already hold the
    // preset's values, so they are not pushed.
    EXPECT_EQ(p.dsp->pushes, (std::vector<std::pair<int, float>>{{1, 9.0f}, {2, 0.0f}}));
}
