/*
 * Tests the knob, toggle and image button on their own, without an editor or processor. The
 * picture tests set a value or state, take a snapshot of the widget, and find out which frame of
 * the freshly decoded strip it shows. The remaining tests cover placement, snapping, text, mouse
 * hooks and what happens when a picture is missing. Values are mostly set without notification, so
 * that drawing depends on the widget's state alone.
 */
#include "EditorFixture.h"
#include "Filmstrip.h"
#include "ImageButton.h"
#include "Knob.h"
#include "MessagePump.h"
#include "ProductBinaryData.h"
#include "SharedBinaryData.h"
#include "Toggle.h"

#include <gtest/gtest.h>

using namespace EditorTesting;

namespace
{
juce::Image stepKnobStrip()
{
    return decode(ProductBinaryData::StepKnob_png, ProductBinaryData::StepKnob_pngSize);
}
} // namespace

// Eleven frames match the eleven steps from 0 to 10, so step n has to show frame n.
TEST(Knob, StepRangeShowsTheFrameOfEachStep)
{
    PMA::Knob knob("StepKnob_png", 11, {456, 120, 120, 120});
    knob.setRange(0.0, 10.0, 1.0);
    const auto strip = stepKnobStrip();
    for (int step = 0; step <= 10; ++step)
    {
        knob.setValue(step, juce::dontSendNotification);
        EXPECT_EQ(shownFrame(snapshot(knob), strip, 11), step) << "value " << step;
    }
}

TEST(Knob, ContinuousRangeShowsTheLastFrameOnlyAtTheMaximum)
{
    PMA::Knob knob("StepKnob_png", 11, {456, 120, 120, 120});
    knob.setRange(0.0, 1.0, 0.0);
    const auto strip = stepKnobStrip();
    // The expected frames are the value times 10, rounded down: 0.099 gives 0, 0.55 gives 5 and
    // 0.999 gives 9. Frame 10 is therefore reached at exactly 1.0.
    const struct
    {
        double value;
        int frame;
    } cases[] = {{0.0, 0}, {0.099, 0}, {0.1, 1}, {0.55, 5}, {0.999, 9}, {1.0, 10}};
    for (const auto& c : cases)
    {
        knob.setValue(c.value, juce::dontSendNotification);
        EXPECT_EQ(shownFrame(snapshot(knob), strip, 11), c.frame) << "value " << c.value;
    }
}

TEST(Knob, TwoFrameKnobOnAUnitRange)
{
    PMA::Knob knob("KnobLoad_png", 2, {1024, 126, 100, 100});
    knob.setRange(0.0, 1.0, 1.0);
    const auto strip = decode(ProductBinaryData::KnobLoad_png, ProductBinaryData::KnobLoad_pngSize);
    knob.setValue(0.0, juce::dontSendNotification);
    EXPECT_EQ(shownFrame(snapshot(knob), strip, 2), 0);
    knob.setValue(1.0, juce::dontSendNotification);
    EXPECT_EQ(shownFrame(snapshot(knob), strip, 2), 1);
}

TEST(Knob, IsPlacedByItsCentre)
{
    // The given x and y are the centre, and half the size is subtracted using integer division.
    // For 121 that is 60, so 100 becomes 40. The size itself stays as given, and the result may be
    // negative.
    const struct
    {
        juce::Rectangle<int> given, placed;
    } cases[] = {
        {{456, 120, 120, 120}, {396, 60, 120, 120}},  {{819, 120, 120, 120}, {759, 60, 120, 120}},
        {{1024, 126, 100, 100}, {974, 76, 100, 100}}, {{100, 100, 121, 121}, {40, 40, 121, 121}},
        {{0, 0, 121, 50}, {-60, -25, 121, 50}},
    };
    for (const auto& c : cases)
    {
        PMA::Knob knob("StepKnob_png", 11, c.given);
        EXPECT_EQ(knob.knobBounds, c.placed) << c.given.toString();
        EXPECT_EQ(knob.getBounds(), c.placed) << c.given.toString();
    }
}

TEST(Knob, FrameSizeComesFromTheStrip)
{
    // The bounds are 120 x 120 but the frame is 240 x 240, so the frame size cannot have been
    // taken from the bounds.
    PMA::Knob knob("StepKnob_png", 11, {0, 0, 120, 120});
    EXPECT_EQ(knob.frameWidth, 240);
    EXPECT_EQ(knob.frameHeight, 240);
    EXPECT_EQ(knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ(knob.getTextBoxPosition(), juce::Slider::NoTextBox);
}

TEST(Knob, UnknownStripDrawsNothingButStillWorks)
{
    // The resource name is matched with regard to case: "StepKnob_png" exists, while this spelling
    // finds nothing. The knob then has a frame size of zero and paints nothing.
    PMA::Knob knob("stepknob_png", 11, {60, 60, 120, 120});
    knob.setRange(0.0, 10.0, 1.0);
    knob.setValue(4.0, juce::dontSendNotification);
    EXPECT_EQ(knob.frameWidth, 0);
    EXPECT_EQ(knob.frameHeight, 0);
    EXPECT_TRUE(isBlank(snapshot(knob)));
}

TEST(Knob, SnapValue)
{
    PMA::Knob knob("StepKnob_png", 11, {0, 0, 120, 120});
    EXPECT_EQ(knob.snapValue(0.37, juce::Slider::absoluteDrag), 0.37) << "snapping off";

    knob.snapEnabled = 1;
    EXPECT_EQ(knob.snapValue(0.37, juce::Slider::absoluteDrag), 1.0) << "no thresholds";

    // Each threshold is the inclusive upper limit for the value at the same position. Up to 0.25
    // gives 0.0, above that and up to 0.75 gives 0.5, and anything beyond the last threshold gives
    // 1.0.
    knob.snapThresholds = {0.25, 0.75};
    knob.snapValues = {0.0, 0.5};
    const struct
    {
        double attempted, snapped;
    } cases[] = {{0.2, 0.0}, {0.25, 0.0}, {0.5, 0.5}, {0.75, 0.5}, {0.9, 1.0}};
    for (const auto& c : cases)
        EXPECT_EQ(knob.snapValue(c.attempted, juce::Slider::absoluteDrag), c.snapped) << c.attempted;

    // 0.5 lies above 0.25 and so belongs to the second threshold, which no longer has a value of
    // its own; 0.0 is expected.
    knob.snapValues = {0.0};
    EXPECT_EQ(knob.snapValue(0.5, juce::Slider::absoluteDrag), 0.0) << "threshold without a value";
}

TEST(Knob, TextIsDrawnOnlyWhenSet)
{
    // The strip name matches no resource, so text is the one thing that can leave pixels in the
    // snapshot.
    PMA::Knob plain("nothing", 11, {60, 60, 120, 120});
    plain.setRange(0.0, 10.0, 1.0);
    juce::Font font(juce::Typeface::createSystemTypefaceFor(SharedBinaryData::source_sans_pro_otf,
                                                            SharedBinaryData::source_sans_pro_otfSize));
    font.setHeight(20.0f);
    // The knob holds a plain pointer, so the font has to stay alive for as long as the knob is
    // painted.
    plain.textFont = &font;
    plain.textColour = juce::Colours::white;
    EXPECT_TRUE(isBlank(snapshot(plain)));

    plain.text = "50";
    EXPECT_FALSE(isBlank(snapshot(plain)));
}

TEST(Knob, RightButtonHooks)
{
    PMA::Knob knob("StepKnob_png", 11, {60, 60, 120, 120});
    int downs = 0, ups = 0;
    knob.onRightMouseDown = [&](const juce::MouseEvent&) { ++downs; };
    knob.onRightMouseUp = [&](const juce::MouseEvent&) { ++ups; };

    // Builds an event by hand and passes it straight to the knob, so no window is needed. The
    // mouse-up gets the same modifier as the mouse-down because JUCE still reports the released
    // button there.
    auto event = [&](juce::ModifierKeys mods)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {60.0f, 60.0f}, mods, 1.0f,
                                0.0f, 0.0f, 0.0f, 0.0f, &knob, &knob, now, {60.0f, 60.0f}, now, 1, false);
    };
    knob.mouseDown(event(juce::ModifierKeys::leftButtonModifier));
    knob.mouseUp(event(juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ(downs + ups, 0);
    knob.mouseDown(event(juce::ModifierKeys::rightButtonModifier));
    knob.mouseUp(event(juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

TEST(Toggle, OnShowsTheTopFrameOffTheBottomAndInvertedTheReverse)
{
    PMA::Toggle toggle("Switch_png", {214, 88, 80, 80});
    EXPECT_EQ(toggle.getBounds(), juce::Rectangle<int>(214, 88, 80, 80));
    EXPECT_EQ(toggle.getButtonText(), "");
    const auto strip = decode(ProductBinaryData::Switch_png, ProductBinaryData::Switch_pngSize);

    // The top frame appears when exactly one of the two flags is set; when both or neither are
    // set, the bottom frame appears.
    const struct
    {
        bool inverted, on;
        int frame;
    } cases[] = {{false, true, 0}, {false, false, 1}, {true, true, 1}, {true, false, 0}};
    for (const auto& c : cases)
    {
        toggle.inverted = c.inverted;
        toggle.setToggleState(c.on, juce::dontSendNotification);
        EXPECT_EQ(shownFrame(snapshot(toggle), strip, 2), c.frame)
            << "inverted " << c.inverted << ", on " << c.on;
    }
}

TEST(Toggle, PressingOrHoveringDoesNotChangeThePicture)
{
    // The toggle stays off throughout, so frame 1 is expected for all three button states.
    PMA::Toggle toggle("Switch_png", {0, 0, 80, 80});
    const auto strip = decode(ProductBinaryData::Switch_png, ProductBinaryData::Switch_pngSize);
    toggle.setToggleState(false, juce::dontSendNotification);
    for (auto state : {juce::Button::buttonNormal, juce::Button::buttonOver, juce::Button::buttonDown})
    {
        toggle.setState(state);
        EXPECT_EQ(shownFrame(snapshot(toggle), strip, 2), 1) << "state " << (int)state;
    }
}

TEST(Toggle, DoubleClickCallsTheHookOnceAndFlipsTwice)
{
    PMA::Toggle toggle("Switch_png", {0, 0, 80, 80});
    // The toggle becomes a visible window of its own, so that simulated mouse clicks can reach it.
    toggle.addToDesktop(0);
    toggle.setVisible(true);
    toggle.setToggleState(true, juce::dontSendNotification);
    int hookCalls = 0, clicks = 0;
    toggle.onDoubleClick = [&](const juce::MouseEvent&) { ++hookCalls; };
    toggle.onClick = [&] { ++clicks; };

    Mouse mouse(toggle);
    mouse.doubleClick({40, 40});
    mouse.leave();

    // Each of the two clicks flips the toggle, on to off and back to on, so it ends as it started.
    // The hook runs once for the pair.
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(toggle.getToggleState());
}

TEST(ImageButton, PressedShowsFrameOneHoveredFrameZero)
{
    const auto strip = decode(SharedBinaryData::banner_png, SharedBinaryData::banner_pngSize);
    // The name is left empty, and the button falls back to "ImageButton". Its bounds are a plain
    // rectangle here, not a centre as with the knob.
    PMA::ImageButton button({}, {2, 239, 171, 27});
    EXPECT_EQ(button.getName(), "ImageButton");
    EXPECT_EQ(button.getBounds(), juce::Rectangle<int>(2, 239, 171, 27));
    button.setImage(
        juce::ImageCache::getFromMemory(SharedBinaryData::banner_png, SharedBinaryData::banner_pngSize), 2);
    EXPECT_EQ(button.frameWidth, 342);
    EXPECT_EQ(button.frameHeight, 54);

    // Hovering shares frame 0 with the normal state, so the picture changes on pressing alone.
    const struct
    {
        juce::Button::ButtonState state;
        int frame;
    } cases[] = {
        {juce::Button::buttonNormal, 0}, {juce::Button::buttonOver, 0}, {juce::Button::buttonDown, 1}};
    for (const auto& c : cases)
    {
        button.setState(c.state);
        EXPECT_EQ(shownFrame(snapshot(button), strip, 2), c.frame) << "state " << (int)c.state;
    }
}

TEST(ImageButton, WithoutAPictureItHasNoFrameAndStillClicks)
{
    // No setImage call follows, so the frame size stays zero and nothing is painted, while
    // clicking does not depend on a picture.
    PMA::ImageButton button({}, {0, 0, 23, 27});
    EXPECT_EQ(button.frameWidth, 0);
    EXPECT_EQ(button.frameHeight, 0);
    EXPECT_TRUE(isBlank(snapshot(button)));
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    button.triggerClick();
    // triggerClick posts; deliver it.
    pumpMessages();
    EXPECT_EQ(clicks, 1);
}
