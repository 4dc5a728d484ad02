#pragma once

#include <juce_graphics/juce_graphics.h>

namespace PMA::Artwork
{

// Composites the pictures written to resources the way the editor shows them, for checking by eye that
// every pointer lands on its label. versionFont may be null; the version text is then skipped.
void writePreviews(const juce::File& folder, const juce::File& resources, juce::Typeface::Ptr versionFont);

} // namespace PMA::Artwork
