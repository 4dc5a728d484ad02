#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace PMA
{

// The preset selector's look: the bottom bar's dark colours and legend ink, the panel's
// typeface at a size at which every preset name and "No preset Selected" fit the 120 x 20 box
// whole, and a narrow arrow area that leaves the text the room.
class PresetSelectorLook : public juce::LookAndFeel_V4
{
public:
    static constexpr float fontHeight = 15.0f;
    static constexpr int arrowWidth = 16;

    PresetSelectorLook();

    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox& box) override;
    void drawComboBoxTextWhenNothingSelected(juce::Graphics& g, juce::ComboBox& box,
                                             juce::Label& label) override;
    juce::Font getPopupMenuFont() override;

private:
    juce::Font font() const;

    juce::Typeface::Ptr typeface;
};

} // namespace PMA
