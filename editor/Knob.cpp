/*
 * Draws a slider as one frame of a vertical filmstrip and adds right-click callbacks, an optional
 * caption and snapping to fixed values. The constructor loads the strip and derives the frame size
 * from it; painting then picks the frame from the slider's current value. Snapping acts earlier,
 * on the value a drag attempts, so the frame follows the snapped value.
 */
#include "Knob.h"

#include "ProductBinaryData.h"

namespace PMA
{

namespace
{
// The image cache hands out one shared decoded image for the same data, so knobs with the same
// strip do not each decode it.
juce::Image productImage(const juce::String& resourceName)
{
    int size = 0;
    const char* data = ProductBinaryData::getNamedResource(resourceName.toRawUTF8(), size);
    return juce::ImageCache::getFromMemory(data, size);
}

// For example, {456, 120, 120, 120} becomes {396, 60, 120, 120}.
juce::Rectangle<int> moveCentreToTopLeft(juce::Rectangle<int> centreBounds)
{
    // Integer halves truncate toward zero, so an odd size leans to the right and down.
    return centreBounds.withPosition(centreBounds.getX() - centreBounds.getWidth() / 2,
                                     centreBounds.getY() - centreBounds.getHeight() / 2);
}
} // namespace

Knob::Knob(const juce::String& resourceName, int frameCount, juce::Rectangle<int> centreBounds)
    : juce::Slider(juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox), numFrames(frameCount)
{
    image = productImage(resourceName);
    knobBounds = moveCentreToTopLeft(centreBounds);
    // Computed once, with numColumns still at its default of 1. Code that sets numColumns later
    // has to update frameWidth as well.
    frameWidth = image.getWidth() / numColumns;
    frameHeight = image.getHeight() / numFrames;
    setBounds(knobBounds);
}

Knob::~Knob()
{
    if (ownedLookAndFeel != nullptr)
    {
        // The slider must let go of the look-and-feel before it is deleted, because the Slider
        // base is destroyed after this class's members.
        setLookAndFeel(nullptr);
        ownedLookAndFeel.reset();
    }
}

void Knob::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown() && onRightMouseDown)
        onRightMouseDown(event);
    juce::Slider::mouseDown(event);
}

void Knob::mouseUp(const juce::MouseEvent& event)
{
    // In a mouse-up event JUCE's modifiers still include the button just released, so this test
    // works here too.
    if (event.mods.isRightButtonDown() && onRightMouseUp)
        onRightMouseUp(event);
    juce::Slider::mouseUp(event);
}

// With 11 frames and a range of 0 to 1, a value of 0.55 gives 10 * 0.55 = 5.5 and so frame 5. The
// range must not be empty, as its width is the divisor.
int Knob::currentFrame() const
{
    const double lo = getMinimum();
    const double hi = getMaximum();
    // Truncated, not rounded: on a continuous range the last frame shows only at the maximum.
    return (int)(((double)(numFrames - 1) / (hi - lo)) * (getValue() - lo));
}

void Knob::paint(juce::Graphics& g)
{
    g.drawImage(image, 0, 0, knobBounds.getWidth(), knobBounds.getHeight(), column * frameWidth,
                currentFrame() * frameHeight, frameWidth, frameHeight);

    if (text.isNotEmpty())
    {
        if (textFont != nullptr)
            g.setFont(*textFont);
        g.setColour(textColour);
        // The text area is as large as the knob and shifted by textPosition, so {0, 0} centres the
        // text on the knob.
        g.drawText(text,
                   juce::Rectangle<float>((float)textPosition[0], (float)textPosition[1],
                                          (float)knobBounds.getWidth(), (float)knobBounds.getHeight()),
                   juce::Justification::centred, false);
    }
}

// The first threshold at or above the attempted value decides, so thresholds must be in ascending
// order. With thresholds {0.25, 0.75} and values {0.0, 0.5}, an attempt at 0.6 gives 0.5 and one
// at 0.9 passes both and gives 1.0.
double Knob::snapValue(double attemptedValue, DragMode)
{
    if (snapEnabled == 0)
        return attemptedValue;

    for (int i = 0; i < snapThresholds.size(); ++i)
        if (attemptedValue <= snapThresholds[i])
            return i < snapValues.size() ? snapValues[i] : 0.0;

    return 1.0;
}

} // namespace PMA
