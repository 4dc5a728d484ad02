#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace PMA
{

// An on/off switch drawn from a two-frame filmstrip: on shows the top frame, off the bottom one
// (the reverse when inverted).
class Toggle : public juce::ToggleButton
{
public:
    Toggle(const juce::String& resourceName, juce::Rectangle<int> bounds);
    ~Toggle() override;

    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

    // Which frame of the strip the current state shows.
    int currentFrame() const;

    bool inverted = false;
    std::function<void(const juce::MouseEvent&)> onDoubleClick;
    juce::Image image;
    int frameWidth = 0;
    int frameHeight = 0;
    int column = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Toggle)
};

} // namespace PMA
