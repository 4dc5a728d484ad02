#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace PMA
{

// A rotary slider that shows the filmstrip frame of its value. It is placed by its centre.
class Knob : public juce::Slider
{
public:
    // centreBounds: x and y name the knob's centre, width and height its size.
    Knob(const juce::String& resourceName, int frameCount, juce::Rectangle<int> centreBounds);
    ~Knob() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    double snapValue(double attemptedValue, DragMode dragMode) override;

    // Which frame of the strip the current value shows.
    int currentFrame() const;

    std::function<void(const juce::MouseEvent&)> onRightMouseDown;
    std::function<void(const juce::MouseEvent&)> onRightMouseUp;
    juce::Rectangle<int> knobBounds;
    int snapEnabled = 0;
    juce::Array<double> snapValues;
    juce::Array<double> snapThresholds;
    juce::Image image;
    int numFrames = 1;
    int frameWidth = 0;
    int frameHeight = 0;
    int numColumns = 1;
    int column = 0;
    std::unique_ptr<juce::LookAndFeel> ownedLookAndFeel;
    juce::String text;
    juce::Font* textFont = nullptr;
    juce::Colour textColour;
    int textPosition[2] = {0, 0};

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Knob)
};

} // namespace PMA
