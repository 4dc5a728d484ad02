#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace PMA
{

// A push button drawn from a filmstrip: one frame while released (hovered included), another
// while pressed.
class ImageButton : public juce::Button
{
public:
    ImageButton(const juce::Image& filmstrip, juce::Rectangle<int> bounds);
    ~ImageButton() override;

    void setImage(const juce::Image& filmstrip, int frameCount);

    int frames[2] = {0, 1};
    juce::Image image;
    int numFrames = 1;
    int frameWidth = 0;
    int frameHeight = 0;

protected:
    void paintButton(juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                     bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ImageButton)
};

} // namespace PMA
