#include "PresetManager.h"

#include "BaseProcessor.h"

namespace PMA
{

PresetManager::PresetManager(BaseProcessor& processorToUse) : processor(processorToUse)
{
    comboBox.setLookAndFeel(&look);
    comboBox.setTextWhenNothingSelected("No preset Selected");

    for (int i = 0; i < processor.getNumPrograms(); ++i)
    {
        const auto& preset = processor.presets[i];
        // A nameless or unnumbered preset has no entry, as the combo box accepts none.
        if (preset.name.isNotEmpty() && preset.index + 1 != 0)
            comboBox.addItem(preset.name, preset.index + 1);
    }

    // The list position is the program number; the box does not follow later program changes.
    comboBox.onChange = [this] { processor.setCurrentProgram(comboBox.getSelectedItemIndex()); };

    addAndMakeVisible(comboBox);
}

PresetManager::~PresetManager() = default;

void PresetManager::resized()
{
    comboBox.setBounds(0, 0, getWidth(), getHeight());
}

} // namespace PMA
