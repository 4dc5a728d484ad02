#include "ImageButton.h"

namespace PMA
{

ImageButton::ImageButton(const juce::Image& filmstrip, juce::Rectangle<int> bounds)
    : juce::Button("ImageButton")
{
    setBounds(bounds);
    setImage(filmstrip, 1);
}

ImageButton::~ImageButton() = default;

void ImageButton::setImage(const juce::Image& filmstrip, int frameCount)
{
    numFrames = frameCount;
    image = filmstrip;
    frameWidth = image.getWidth();
    frameHeight = image.getHeight() / numFrames;
    repaint();
}

void ImageButton::paintButton(juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    // Hover is deliberately not shown: the artwork has only a released and a pressed state.
    const int frame = frames[shouldDrawButtonAsDown ? 1 : 0];
    g.drawImage(image, 0, 0, getWidth(), getHeight(), 0, frame * frameHeight, frameWidth, frameHeight);
}

} // namespace PMA
