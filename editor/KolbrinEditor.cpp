/*
 * Builds one product's controls on top of the shared editor, binds each to a parameter by its
 * index, and then applies the stored settings.
 */
#include "KolbrinEditor.h"

#include "BaseProcessor.h"
#include "Knob.h"
#include "Toggle.h"

namespace PMA
{

KolbrinEditor::KolbrinEditor(BaseProcessor& processorToUse) : BaseEditor(processorToUse)
{
    auto* powerSwitch = new Toggle("Switch_png", {214, 88, 80, 80});
    addAndMakeVisible(powerSwitch);
    toggles.add(powerSwitch);
    // Set before the attachment is made, which reads the parameter's name back from it; the preset
    // text uses it too.
    powerSwitch->setComponentID(processor.paramIDs[0]);
    toggleAttachments.add(new juce::AudioProcessorValueTreeState::ButtonAttachment(
        processor.apvts, powerSwitch->getComponentID(), *powerSwitch));

    addKnob(new Knob("StepKnob_png", 11, {456, 120, 120, 120}), 1);
    addKnob(new Knob("StepKnob_png", 11, {819, 120, 120, 120}), 2);
    // With two frames, the second shows only at the parameter's maximum, because Knob truncates
    // the frame number.
    addKnob(new Knob("KnobLoad_png", 2, {1024, 126, 100, 100}), 3);

    aboutHotspot.setBounds(17, 63, 110, 114);
    about.versionLabel.setTopLeftPosition(contentWidth - 140, 15);

    // Last, so the stored knob mode and drag sensitivity reach all three knobs.
    menu.loadSettings();
}

} // namespace PMA
