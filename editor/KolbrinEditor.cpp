#include "KolbrinEditor.h"

#include "BaseProcessor.h"
#include "Knob.h"
#include "KolbrinParameterTable.h"
#include "Toggle.h"

namespace PMA
{

KolbrinEditor::KolbrinEditor(BaseProcessor& processorToUse) : BaseEditor(processorToUse)
{
    using namespace KolbrinParameters;

    auto* powerSwitch = new Toggle("Switch_png", {214, 88, 80, 80});
    addAndMakeVisible(powerSwitch);
    toggles.add(powerSwitch);
    powerSwitch->setComponentID(processor.paramIDs[pow]);
    toggleAttachments.add(new juce::AudioProcessorValueTreeState::ButtonAttachment(
        processor.apvts, powerSwitch->getComponentID(), *powerSwitch));

    // One filmstrip frame per switch position.
    addKnob(new Knob("StepKnob_png", numPositions(lowCut), {456, 120, 120, 120}), lowCut);
    addKnob(new Knob("StepKnob_png", numPositions(hiCut), {819, 120, 120, 120}), hiCut);
    addKnob(new Knob("KnobLoad_png", numPositions(impedance), {1024, 126, 100, 100}), impedance);

    aboutHotspot.setBounds(17, 63, 110, 114);
    about.versionLabel.setTopLeftPosition(contentWidth - 140, 15);

    // Last, so the stored knob mode and drag sensitivity reach all three knobs.
    menu.loadSettings();
}

} // namespace PMA
