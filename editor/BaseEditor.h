#pragma once

#include "About.h"
#include "ImageButton.h"
#include "Menu.h"
#include "Meter.h"
#include "PanelGeometry.h"
#include "PresetManager.h"
#include "TransparentButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace PMA
{

class BaseProcessor;

// The furniture every product editor shares: background picture, bottom bar with banner,
// preset selector and settings button, the About panel with its hotspot, and the settings menu.
// Product editors add their controls to the lists below, which own them and their attachments.
// The editor keeps one fixed size; the window-size setting scales it through the desktop.
class BaseEditor : public juce::AudioProcessorEditor, public juce::Timer
{
public:
    explicit BaseEditor(BaseProcessor& processorToUse);
    ~BaseEditor() override;

    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    int getControlParameterIndex(juce::Component& component) override;
    void timerCallback() override;

    // Shows the knob, takes ownership of it and binds it to the parameter at this index.
    void addKnob(juce::Slider* knob, int parameterIndex);

    BaseProcessor& processor;
    int bottomBarHeight = PanelGeometry::bottomBarHeight;
    Menu menu;
    int contentWidth = 0;
    int contentHeight = 0;
    juce::ImageComponent background;
    ImageButton settingsButton;
    TransparentButton aboutHotspot;
    ImageButton bannerButton;
    PresetManager presetManager;
    About about;
    juce::OwnedArray<juce::Slider> knobs;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> knobAttachments;
    juce::OwnedArray<juce::Button> toggles;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> toggleAttachments;
    juce::HashMap<int, Meter*> meters;
    juce::OwnedArray<juce::Slider> choiceKnobs;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> choiceKnobAttachments;
    juce::HashMap<int, Lamp*> lamps;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BaseEditor)
};

} // namespace PMA
