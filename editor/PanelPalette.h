#pragma once

#include <juce_graphics/juce_graphics.h>

// Kolbrin's colours: a dark blue-grey anodised face with warm ivory legends, and a black bar
// below it whose buttons are drawn in the dimmer legend ink. The artwork tool paints the
// pictures with these and the editor draws its own widgets with them, so both stay one panel.
namespace PMA::Palette
{

inline const juce::Colour faceTop{0xff323941};
inline const juce::Colour faceBottom{0xff22272d};
inline const juce::Colour legend{0xffeee4cb};
inline const juce::Colour legendDim{0xffb9b09a};
inline const juce::Colour recess{0xff1a1e22};

} // namespace PMA::Palette
