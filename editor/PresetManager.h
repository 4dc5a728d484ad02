#pragma once

#include "PresetSelectorLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace PMA
{

class BaseProcessor;

// The factory-preset selector: picking an entry makes that preset the current program.
class PresetManager : public juce::Component
{
public:
    explicit PresetManager(BaseProcessor& processorToUse);
    ~PresetManager() override;

    void resized() override;

    BaseProcessor& processor;
    // Declared before the box, so it outlives the box that draws with it.
    PresetSelectorLook look;
    juce::ComboBox comboBox;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetManager)
};

} // namespace PMA
