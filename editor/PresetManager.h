#pragma once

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
    juce::ComboBox comboBox;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetManager)
};

} // namespace PMA
