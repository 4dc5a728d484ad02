#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace PMA
{

// The editor and the About panel are opaque: whatever their pictures leave uncovered is black.
inline void fillBlack(juce::Graphics& g, const juce::Component& component)
{
    g.setColour(juce::Colour(0xff000000));
    g.fillRect(component.getLocalBounds());
}

} // namespace PMA
