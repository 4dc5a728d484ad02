/*
 * Styles the preset combo box and its popup list. The constructor files the palette under JUCE's
 * colour ids, and the drawing methods read the colours back through the box, so a colour set on
 * the box itself wins. JUCE lays out the label through positionComboBoxText; the font and scale
 * set there are used again when the empty-selection hint is drawn. Layout and drawing share
 * arrowWidth, which keeps text and arrow apart.
 */
#include "PresetSelectorLook.h"

#include "PanelPalette.h"
#include "SharedBinaryData.h"

namespace PMA
{

namespace
{
// Left of the text a little air from the box's edge; on the right the arrow area begins.
const juce::BorderSize<int> textBorder{0, 6, 0, 2};
constexpr float cornerSize = 3.0f;
} // namespace

PresetSelectorLook::PresetSelectorLook()
    : typeface(juce::Typeface::createSystemTypefaceFor(SharedBinaryData::source_sans_pro_otf,
                                                       SharedBinaryData::source_sans_pro_otfSize))
{
    setColour(juce::ComboBox::backgroundColourId, Palette::recess);
    setColour(juce::ComboBox::outlineColourId, Palette::legendDim.withAlpha(0.45f));
    setColour(juce::ComboBox::focusedOutlineColourId, Palette::legendDim);
    setColour(juce::ComboBox::textColourId, Palette::legendDim);
    setColour(juce::ComboBox::arrowColourId, Palette::legendDim);

    // The combo box hands its look to the list it opens, so these colours reach the popup too.
    setColour(juce::PopupMenu::backgroundColourId, Palette::faceBottom);
    setColour(juce::PopupMenu::textColourId, Palette::legendDim);
    setColour(juce::PopupMenu::highlightedBackgroundColourId, Palette::faceTop);
    setColour(juce::PopupMenu::highlightedTextColourId, Palette::legend);
}

juce::Font PresetSelectorLook::font() const
{
    return juce::Font(typeface).withHeight(fontHeight);
}

juce::Font PresetSelectorLook::getComboBoxFont(juce::ComboBox&)
{
    return font();
}

juce::Font PresetSelectorLook::getPopupMenuFont()
{
    return font();
}

void PresetSelectorLook::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    // A 120 wide box gives a 104 wide label, and the border leaves 96 for text. The lower limit
    // keeps the width from going negative in a box narrower than the arrow area.
    label.setBounds(0, 0, juce::jmax(0, box.getWidth() - arrowWidth), box.getHeight());
    label.setBorderSize(textBorder);
    // A name that fits is never squeezed, so all names keep one letter width.
    label.setMinimumHorizontalScale(1.0f);
    label.setFont(getComboBoxFont(box));
}

void PresetSelectorLook::drawComboBox(juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                      juce::ComboBox& box)
{
    const auto bounds = juce::Rectangle<int>(width, height).toFloat();
    g.setColour(box.findColour(juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle(bounds, cornerSize);

    // Passing true also counts focus held by a child, such as the box's label.
    g.setColour(box.findColour(box.hasKeyboardFocus(true) ? juce::ComboBox::focusedOutlineColourId
                                                          : juce::ComboBox::outlineColourId));
    // The stroke is centred on its path, so moving in by half its width keeps the whole line
    // inside the box.
    g.drawRoundedRectangle(bounds.reduced(0.5f), cornerSize, 1.0f);

    // In a 120 x 20 box the arrow area spans x 104 to 120; the 8 x 4 chevron is centred there and
    // moved left by 2, ending at x 106 to 114, y 8 to 12.
    const auto arrow =
        juce::Rectangle<float>((float)(width - arrowWidth), 0.0f, (float)arrowWidth, (float)height)
            .withSizeKeepingCentre(8.0f, 4.0f)
            .translated(-2.0f, 0.0f);
    juce::Path chevron;
    chevron.startNewSubPath(arrow.getTopLeft());
    chevron.lineTo(arrow.getCentreX(), arrow.getBottom());
    chevron.lineTo(arrow.getTopRight());
    g.setColour(box.findColour(juce::ComboBox::arrowColourId).withAlpha(box.isEnabled() ? 0.9f : 0.3f));
    g.strokePath(chevron,
                 juce::PathStrokeType(1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void PresetSelectorLook::drawComboBoxTextWhenNothingSelected(juce::Graphics& g, juce::ComboBox& box,
                                                             juce::Label& label)
{
    // The box's own colour, dimmed: a hint, not a preset name.
    g.setColour(box.findColour(juce::ComboBox::textColourId).withMultipliedAlpha(0.7f));
    g.setFont(getLabelFont(label));
    // The label's bounds are already in the box's coordinates, so the hint starts where a preset
    // name would.
    g.drawFittedText(box.getTextWhenNothingSelected(),
                     label.getBorderSize().subtractedFrom(label.getBounds()), label.getJustificationType(), 1,
                     label.getMinimumHorizontalScale());
}

} // namespace PMA
