#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace PMA
{

// A button that takes clicks over part of a picture and draws nothing itself.
class TransparentButton : public juce::Button
{
public:
    TransparentButton();
    ~TransparentButton() override;

protected:
    void paintButton(juce::Graphics&, bool, bool) override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TransparentButton)
};

} // namespace PMA
