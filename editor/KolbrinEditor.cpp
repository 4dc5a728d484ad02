/*
 * Fills the shared editor frame with one power switch and three stepped knobs, taking positions
 * from PanelGeometry and parameters from the processor's table. The constructor does all of this
 * once.
 */
#include "KolbrinEditor.h"

#include "BaseProcessor.h"
#include "Knob.h"
#include "KolbrinParameterTable.h"
#include "PanelGeometry.h"
#include "Toggle.h"

namespace PMA
{

KolbrinEditor::KolbrinEditor(BaseProcessor& processorToUse) : BaseEditor(processorToUse)
{
    using namespace KolbrinParameters;
    using PanelGeometry::toRectangle;
    using Bounds = juce::Rectangle<int>;

    auto* powerSwitch = new Toggle("Switch_png", toRectangle<Bounds>(PanelGeometry::powerSwitch));
    addAndMakeVisible(powerSwitch);
    toggles.add(powerSwitch);
    powerSwitch->setComponentID(processor.paramIDs[pow]);
    // The attachment finds its parameter by the component ID, so the ID must be set before this.
    // On creation it also moves the switch to the parameter's current value.
    toggleAttachments.add(new juce::AudioProcessorValueTreeState::ButtonAttachment(
        processor.apvts, powerSwitch->getComponentID(), *powerSwitch));

    // Knobs are given by their centre; one filmstrip frame per switch position.
    const auto centred = [](const PanelGeometry::KnobPlace& knob)
    { return Bounds(knob.centreX, knob.centreY, knob.size, knob.size); };
    // The low cut knob, centred at 456, 120 with size 120, covers x 396 to 516 and y 60 to 180.
    addKnob(new Knob("StepKnob_png", numPositions(lowCut), centred(PanelGeometry::lowCutKnob)), lowCut);
    addKnob(new Knob("StepKnob_png", numPositions(hiCut), centred(PanelGeometry::hiCutKnob)), hiCut);
    addKnob(new Knob("KnobLoad_png", numPositions(impedance), centred(PanelGeometry::loadKnob)), impedance);

    aboutHotspot.setBounds(toRectangle<Bounds>(PanelGeometry::aboutHotspot));
    about.versionLabel.setTopLeftPosition(PanelGeometry::versionLabelX(contentWidth),
                                          PanelGeometry::versionLabelY);

    // Last, so the stored knob mode and drag sensitivity reach all three knobs.
    menu.loadSettings();
}

} // namespace PMA
