/*
 * Tests the link between the editor's controls and the processor's parameters in both directions.
 * Changes enter through the parameters, a program change, another thread or simulated mouse
 * gestures, and are read back from the other side. What a control shows is mostly judged by its
 * pixels, matched to a filmstrip frame, so drawing is tested along with the value. Knobs 0, 1 and
 * 2 belong to LowCut, HiCut and Z.
 */
#include "EditorFixture.h"
#include "Filmstrip.h"
#include "ProductBinaryData.h"

#include <thread>

using namespace EditorTesting;

class Attachments : public EditorTest
{
protected:
    // The strip has eleven frames for steps 0 to 10, so the frame number equals the step. It is
    // decoded once and kept for later calls.
    int shownStepKnobFrame(int knobIndex)
    {
        static const auto strip =
            decode(ProductBinaryData::StepKnob_png, ProductBinaryData::StepKnob_pngSize);
        return shownFrame(snapshot(knob(knobIndex)), strip, 11);
    }
    // Frame 0 is the switch turned on and frame 1 turned off, the reverse of the value of Pow.
    int shownSwitchFrame()
    {
        static const auto strip = decode(ProductBinaryData::Switch_png, ProductBinaryData::Switch_pngSize);
        return shownFrame(snapshot(powerSwitch()), strip, 2);
    }
    int shownLoadFrame()
    {
        static const auto strip =
            decode(ProductBinaryData::KnobLoad_png, ProductBinaryData::KnobLoad_pngSize);
        return shownFrame(snapshot(knob(2)), strip, 2);
    }

    // The bounds are relative to the parent, so the point fits the mouse's window coordinates only
    // for direct children of the editor.
    static juce::Point<int> centreOf(juce::Component& c) { return c.getBounds().getCentre(); }
};

TEST_F(Attachments, AFreshEditorShowsTheDefaults)
{
    EXPECT_EQ(shownSwitchFrame(), 0);
    EXPECT_EQ(shownStepKnobFrame(0), 0);
    EXPECT_EQ(shownStepKnobFrame(1), 10);
    EXPECT_EQ(shownLoadFrame(), 0);
}

TEST_F(Attachments, KnobsTakeTheRangesOfTheirParameters)
{
    const struct
    {
        int knob;
        double maximum;
        double defaultValue;
    } cases[] = {{0, 10.0, 0.0}, {1, 10.0, 10.0}, {2, 1.0, 0.0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(knob(c.knob).getMinimum(), 0.0);
        EXPECT_EQ(knob(c.knob).getMaximum(), c.maximum);
        EXPECT_EQ(knob(c.knob).getInterval(), 1.0);
        EXPECT_EQ(knob(c.knob).getDoubleClickReturnValue(), c.defaultValue);
    }
}

TEST_F(Attachments, HostChangesMoveTheControls)
{
    // The host side speaks in values from 0 to 1, so step 3 of 10 is sent as 0.3. On the message
    // thread the attachment updates its control at once, and no messages need pumping.
    parameter("LowCut").setValueNotifyingHost(parameter("LowCut").convertTo0to1(3.0f));
    EXPECT_EQ(shownStepKnobFrame(0), 3);

    parameter("Z").setValueNotifyingHost(1.0f);
    EXPECT_EQ(shownLoadFrame(), 1);

    parameter("Pow").setValueNotifyingHost(0.0f);
    EXPECT_FALSE(powerSwitch().getToggleState());
    EXPECT_EQ(shownSwitchFrame(), 1);
}

TEST_F(Attachments, ChangesFromTheAudioThreadArriveOnTheMessageThread)
{
    std::thread host(
        [this]
        {
            parameter("HiCut").setValueNotifyingHost(parameter("HiCut").convertTo0to1(4.0f));
            parameter("Pow").setValueNotifyingHost(0.0f);
        });
    host.join();
    // Changes made off the message thread are only queued for the controls. Without this call they
    // would still show their old positions.
    pumpMessages();
    EXPECT_EQ(knob(1).getValue(), 4.0);
    EXPECT_EQ(shownStepKnobFrame(1), 4);
    EXPECT_FALSE(powerSwitch().getToggleState());
}

TEST_F(Attachments, AProgramChangeMovesTheKnobs)
{
    runOneBlock();
    processor.setCurrentProgram(3); // Telephone: LowCut 9, HiCut 0
    EXPECT_EQ(shownStepKnobFrame(0), 9);
    EXPECT_EQ(shownStepKnobFrame(1), 0);
}

TEST_F(Attachments, DraggingAKnobSetsItsParameterInOneGesture)
{
    // Counts the start and end of gestures apart from value changes. A host needs exactly one
    // matching pair to record a drag as a single automation move.
    struct GestureCounter : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged(int, float) override { ++changes; }
        void parameterGestureChanged(int, bool starting) override { (starting ? begins : ends)++; }
        int begins = 0, ends = 0, changes = 0;
    } counter;
    parameter("LowCut").addListener(&counter);

    auto mouse = showOnDesktop();
    const auto from = centreOf(knob(0));
    // Upwards by a little over half the full-range distance: five of the ten steps.
    const int halfRange = knob(0).getMouseDragSensitivity() / 2 + 2;
    mouse.drag(from, from - juce::Point<int>(0, halfRange));
    mouse.leave();

    EXPECT_EQ(raw("LowCut"), 5.0f);
    EXPECT_EQ(shownStepKnobFrame(0), 5);
    EXPECT_EQ(counter.begins, 1);
    EXPECT_EQ(counter.ends, 1);
    // The drag passes through a halfway point, so more than one change may be reported.
    EXPECT_GE(counter.changes, 1);
    // The counter is a local object and the parameter outlives it, so it has to be unregistered
    // before the test returns.
    parameter("LowCut").removeListener(&counter);
}

TEST_F(Attachments, DoubleClickReturnsAKnobToItsDefault)
{
    // HiCut starts at its default of 10, so it must be moved away first for the return to be
    // visible.
    parameter("HiCut").setValueNotifyingHost(parameter("HiCut").convertTo0to1(2.0f));
    ASSERT_EQ(shownStepKnobFrame(1), 2);

    auto mouse = showOnDesktop();
    mouse.doubleClick(centreOf(knob(1)));
    mouse.leave();

    EXPECT_EQ(raw("HiCut"), 10.0f);
    EXPECT_EQ(shownStepKnobFrame(1), 10);
}

TEST_F(Attachments, ClickingTheSwitchFlipsPow)
{
    auto mouse = showOnDesktop();
    mouse.click(centreOf(powerSwitch()));
    EXPECT_EQ(raw("Pow"), 0.0f);
    EXPECT_EQ(shownSwitchFrame(), 1);

    mouse.click(centreOf(powerSwitch()));
    EXPECT_EQ(raw("Pow"), 1.0f);
    EXPECT_EQ(shownSwitchFrame(), 0);

    // Two clicks in quick succession are two flips, however JUCE counts them.
    mouse.doubleClick(centreOf(powerSwitch()));
    mouse.leave();
    EXPECT_EQ(raw("Pow"), 1.0f);
    EXPECT_EQ(shownSwitchFrame(), 0);
}

TEST_F(Attachments, AControlWithoutAParameterStaysUnbound)
{
    auto* stray = new PMA::Knob("StepKnob_png", 11, {600, 120, 120, 120});
    // Gives slot 10 an ID that matches no parameter before addKnob() looks it up.
    processor.paramIDs[10] = "Missing";
    editor->addKnob(stray, 10);
    EXPECT_EQ(editor->knobs.getLast(), stray);
    EXPECT_EQ(editor->knobAttachments.size(), 4);
    EXPECT_EQ(stray->getComponentID(), "Missing");
    // A host asking which parameter lies under this control is told that there is none.
    EXPECT_EQ(editor->getControlParameterIndex(*stray), -1);
    // Moving the unbound knob must not reach a real parameter; LowCut stays at its default.
    stray->setValue(0.5);
    EXPECT_EQ(raw("LowCut"), 0.0f);
}
