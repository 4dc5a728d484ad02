/*
 * Shows a full-size picture with a version line near its top right corner. The constructor sizes
 * the label from its text, so layout only has to position it. A mouse release moves the component
 * behind its siblings without hiding or deleting it.
 */
#include "About.h"

#include "BlackFill.h"
#include "ProductBinaryData.h"
#include "SharedBinaryData.h"
#include "VersionInfo.h"

#include <cmath>

namespace PMA
{

namespace
{
// The label box is measured a little larger than the text is drawn, so the text never gets
// squeezed or shortened inside it.
constexpr float measuringHeight = 16.0f;
} // namespace

About::About() : juce::Component("About")
{
    setOpaque(true);

    aboutBackground.setImage(
        juce::ImageCache::getFromMemory(ProductBinaryData::About_png, ProductBinaryData::About_pngSize));
    // The picture covers this component and receives the clicks itself, so mouseUp depends on this
    // registration.
    aboutBackground.addMouseListener(this, true);
    addAndMakeVisible(aboutBackground);

    versionText = juce::String("VERSION ") + productVersion + " BUILD " + buildNumber;

    const auto typeface = juce::Typeface::createSystemTypefaceFor(SharedBinaryData::source_sans_pro_otf,
                                                                  SharedBinaryData::source_sans_pro_otfSize);
    const juce::Font font(typeface);
    const float textWidth = font.withHeight(measuringHeight).getStringWidthFloat(versionText);
    versionLabel.setSize((int)std::ceil(textWidth), (int)font.getHeight());

    versionLabel.setText(versionText, juce::dontSendNotification);
    versionLabel.setFont(font);
    addAndMakeVisible(versionLabel);
}

About::~About() = default;

void About::mouseUp(const juce::MouseEvent&)
{
    toBack();
}

void About::paint(juce::Graphics& g)
{
    fillBlack(g, *this);
}

void About::resized()
{
    aboutBackground.setBounds(0, 0, getWidth(), getHeight());
    // Keeps the label's right edge 115 pixels from the side: at width 800, a 200-pixel label
    // starts at 485.
    versionLabel.setTopLeftPosition(getWidth() - versionLabel.getWidth() - 115, 115);
}

} // namespace PMA
