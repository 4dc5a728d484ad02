/*
 * Turns font files on disk into shared typeface handles and derives sized, spaced fonts from them.
 * A PanelFonts has to be filled by load before its font methods give the intended faces, and
 * setFonts then copies it into the single file-local instance that fonts() returns by reference.
 */
#include "PanelFonts.h"

namespace PMA::Artwork
{

namespace
{
PanelFonts loadedFonts;
}

juce::Typeface::Ptr loadTypeface(const juce::File& file)
{
    juce::MemoryBlock data;
    // An unreadable file and an empty one both give null, which load treats as missing.
    if (!file.loadFileAsData(data) || data.getSize() == 0)
        return nullptr;
    return juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
}

juce::String PanelFonts::load(const juce::File& fontDir)
{
    juce::StringArray missing;
    auto loadOne = [&](const char* fileName)
    {
        // A failed face is left null and loading carries on, so one call reports the full path of
        // each missing file.
        auto typeface = loadTypeface(fontDir.getChildFile(fileName));
        if (typeface == nullptr)
            missing.add(fontDir.getChildFile(fileName).getFullPathName());
        return typeface;
    };

    regular = loadOne("DejaVuSans.ttf");
    bold = loadOne("DejaVuSans-Bold.ttf");
    serifBold = loadOne("DejaVuSerif-Bold.ttf");
    return missing.joinIntoString(", ");
}

// Legends are a slightly condensed bold, as silk-screened panel lettering usually is.
juce::Font PanelFonts::legend(float height) const
{
    return juce::Font(bold).withHeight(height).withHorizontalScale(0.88f);
}

juce::Font PanelFonts::title(float height) const
{
    return juce::Font(bold).withHeight(height).withExtraKerningFactor(0.16f);
}

juce::Font PanelFonts::text(float height) const
{
    return juce::Font(regular).withHeight(height);
}

juce::Font PanelFonts::wordmark(float height) const
{
    return juce::Font(serifBold).withHeight(height).withExtraKerningFactor(0.02f);
}

const PanelFonts& fonts()
{
    return loadedFonts;
}

void setFonts(const PanelFonts& loaded)
{
    loadedFonts = loaded;
}

} // namespace PMA::Artwork
