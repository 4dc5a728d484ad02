#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace PMA
{

// The About picture with the version line on it. It lies behind the editor's background until
// something brings it to the front; a release on the picture sends it back.
class About : public juce::Component
{
public:
    About();
    ~About() override;

    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Label versionLabel;
    juce::ImageComponent aboutBackground{"AboutBackground"};
    juce::String versionText;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(About)
};

} // namespace PMA
