#pragma once

#include <juce_graphics/juce_graphics.h>

namespace PMA::Artwork
{

// The typefaces the legends are drawn with, loaded from font files (DejaVu, from Debian's
// fonts-dejavu-core) so the pictures come out the same on every machine.
struct PanelFonts
{
    juce::Typeface::Ptr regular;
    juce::Typeface::Ptr bold;
    juce::Typeface::Ptr serifBold;

    // Loads the three faces from fontDir; returns an empty string or a description of what is missing.
    juce::String load(const juce::File& fontDir);

    juce::Font legend(float height) const;
    juce::Font title(float height) const;
    juce::Font text(float height) const;
    juce::Font wordmark(float height) const;
};

// Set once at start-up by the program's entry point.
const PanelFonts& fonts();
void setFonts(const PanelFonts& loaded);

juce::Typeface::Ptr loadTypeface(const juce::File& file);

} // namespace PMA::Artwork
