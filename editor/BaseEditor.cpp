/*
 * Builds a plug-in editor whose size follows from its background picture, and keeps its meters and
 * lamps up to date. The constructor derives the content size first, because resized() places the
 * child components from it. While running, timerCallback() pulls values from the processor's DSP,
 * and knobs exchange theirs with the parameters through attachments made in addKnob().
 */
#include "BaseEditor.h"

#include "BaseDsp.h"
#include "BaseProcessor.h"
#include "BlackFill.h"
#include "Links.h"
#include "ProductBinaryData.h"
#include "SharedBinaryData.h"

namespace PMA
{

namespace
{
juce::Image sharedImage(const char* resourceName)
{
    int size = 0;
    const char* data = SharedBinaryData::getNamedResource(resourceName, size);
    return juce::ImageCache::getFromMemory(data, size);
}
} // namespace

BaseEditor::BaseEditor(BaseProcessor& processorToUse)
    : juce::AudioProcessorEditor(processorToUse), processor(processorToUse), menu(this),
      settingsButton({}, {}), bannerButton({}, {}), presetManager(processorToUse)
{
    setOpaque(true);

    const auto picture = juce::ImageCache::getFromMemory(ProductBinaryData::Background_png,
                                                         ProductBinaryData::Background_pngSize);
    // Two picture pixels make one layout unit: a 1200 x 800 picture gives a width of 600 and a
    // height of 400 plus the bottom bar.
    contentWidth = picture.getWidth() / 2;
    contentHeight = picture.getHeight() / 2 + bottomBarHeight;

    // Lays every member out before it is added.
    setBounds(0, 0, contentWidth, contentHeight);

    addAndMakeVisible(background);
    // Clicks on the picture go to the image component, not to its parent, so mouseUp() sees them
    // only through this listener.
    background.addMouseListener(this, true);
    background.setImage(picture);

    addAndMakeVisible(bannerButton);
    bannerButton.setImage(sharedImage("banner_png"), 2);
    bannerButton.onClick = [] { openHomePage(); };

    addAndMakeVisible(settingsButton);
    settingsButton.setImage(sharedImage("settings_png"), 2);
    settingsButton.onClick = [this] { menu.show(); };

    aboutHotspot.setBounds(115, 105, 75, 75);
    addAndMakeVisible(aboutHotspot);
    aboutHotspot.onClick = [this] { about.toFront(true); };

    addAndMakeVisible(presetManager);

    addAndMakeVisible(about);
    // Added last, the panel would cover everything; at the back the background hides it until the
    // hotspot is clicked.
    about.toBack();
}

BaseEditor::~BaseEditor()
{
    // The maps hold plain pointers and free nothing themselves, unlike the OwnedArray members.
    for (juce::HashMap<int, Meter*>::Iterator it(meters); it.next();)
        delete it.getValue();
    meters.clear();
    for (juce::HashMap<int, Lamp*>::Iterator it(lamps); it.next();)
        delete it.getValue();
    lamps.clear();
}

void BaseEditor::mouseUp(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        menu.show();
}

void BaseEditor::paint(juce::Graphics& g)
{
    fillBlack(g, *this);
}

// The setBounds() call re-enters this method only when the size really changes, so a foreign size
// causes one nested pass and the recursion ends.
void BaseEditor::resized()
{
    const int w = contentWidth;
    const int h = contentHeight;
    const int b = bottomBarHeight;

    using PanelGeometry::toRectangle;
    using Bounds = juce::Rectangle<int>;

    // Whatever size a host asks for, the editor keeps its own.
    setBounds(0, 0, w, h);
    background.setBounds(0, 0, w, h - b);
    bannerButton.setBounds(toRectangle<Bounds>(PanelGeometry::bannerButton(w, h)));
    presetManager.setBounds(toRectangle<Bounds>(PanelGeometry::presetSelector(w, h)));
    settingsButton.setBounds(toRectangle<Bounds>(PanelGeometry::settingsButton(w, h)));
    about.setBounds(0, 0, w, h - b);
}

// Relies on the component ID that addKnob() sets; -1 means no parameter belongs to the component.
int BaseEditor::getControlParameterIndex(juce::Component& component)
{
    const auto id = component.getComponentID();
    if (id.isNotEmpty())
        if (auto* parameter = processor.apvts.getParameter(id))
            return parameter->getParameterIndex();
    return -1;
}

void BaseEditor::timerCallback()
{
    for (juce::HashMap<int, Meter*>::Iterator it(meters); it.next();)
        it.getValue()->setValue(processor.dsp->getMeterValue(it.getKey()));

    for (juce::HashMap<int, Lamp*>::Iterator it(lamps); it.next();)
    {
        // A NaN compares false and so leaves the lamp unlit.
        const bool lit = processor.dsp->getMeterValue(it.getKey()) >= 1.0;
        auto* lamp = it.getValue();
        // Repaints only on a change, so a steady lamp costs no drawing.
        if (lit != lamp->lit)
        {
            lamp->lit = lit;
            lamp->repaint();
        }
    }
}

void BaseEditor::addKnob(juce::Slider* knob, int parameterIndex)
{
    jassert(parameterIndex >= 0 && parameterIndex < BaseProcessor::maxParams);
    addAndMakeVisible(knob);
    knobs.add(knob);
    // The ID must be set before the attachment is made, which reads it back to find the parameter.
    knob->setComponentID(processor.paramIDs[parameterIndex]);
    knobAttachments.add(new juce::AudioProcessorValueTreeState::SliderAttachment(
        processor.apvts, knob->getComponentID(), *knob));
}

} // namespace PMA
