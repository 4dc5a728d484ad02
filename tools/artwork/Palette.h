#pragma once

#include <juce_graphics/juce_graphics.h>

// Kolbrin's colours: a dark blue-grey anodised face with warm ivory legends.
namespace PMA::Artwork::Palette
{

inline const juce::Colour faceTop{0xff323941};
inline const juce::Colour faceBottom{0xff22272d};
inline const juce::Colour legend{0xffeee4cb};
inline const juce::Colour legendDim{0xffb9b09a};
inline const juce::Colour recess{0xff1a1e22};

} // namespace PMA::Artwork::Palette
