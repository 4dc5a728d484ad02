#pragma once

#include <juce_graphics/juce_graphics.h>

// Every picture the editor shows, each returned at its exact pixel size.
namespace PMA::Artwork
{

juce::Image drawBackground();       // 2560 x 475, the editor's panel
juce::Image drawAboutPicture();     // 2560 x 475, the About panel
juce::Image drawStepKnobStrip();    // 240 x 2640, 11 frames, frame 0 on top
juce::Image drawLoadKnobStrip();    // 200 x 400, 2 frames
juce::Image drawPowerSwitchStrip(); // 160 x 320, on above off
juce::Image drawBannerButton();     // 342 x 108, released above pressed
juce::Image drawSettingsButton();   // 46 x 108, released above pressed

// The maker's round mark, shared by the badge on the panel and the banner button.
void drawMakerMark(juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour ink);

} // namespace PMA::Artwork
