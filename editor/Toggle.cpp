/*
 * Loads a strip by resource name and paints the frame that currentFrame picks from the toggle
 * state and the inverted flag.
 */
#include "Toggle.h"

#include "ProductBinaryData.h"

namespace PMA
{

Toggle::Toggle(const juce::String& resourceName, juce::Rectangle<int> bounds)
{
    int size = 0;
    const char* data = ProductBinaryData::getNamedResource(resourceName.toRawUTF8(), size);
    image = juce::ImageCache::getFromMemory(data, size);
    frameWidth = image.getWidth();
    // The two frames are stacked vertically: a strip 80 pixels high gives frames of 40.
    frameHeight = image.getHeight() / 2;
    setBounds(bounds);
}

Toggle::~Toggle() = default;

void Toggle::mouseDoubleClick(const juce::MouseEvent& event)
{
    if (onDoubleClick)
        onDoubleClick(event);
    juce::Button::mouseDown(event);
}

int Toggle::currentFrame() const
{
    // When inverted, on compares true with false and gives frame 1.
    return getToggleState() == !inverted ? 0 : 1;
}

void Toggle::paint(juce::Graphics& g)
{
    // Replaces the button's painting whole: pressing or hovering never changes the picture.
    g.drawImage(image, 0, 0, getWidth(), getHeight(), column * frameWidth, currentFrame() * frameHeight,
                frameWidth, frameHeight);
}

} // namespace PMA
