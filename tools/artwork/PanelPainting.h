#pragma once

#include <juce_graphics/juce_graphics.h>

// Small drawing helpers shared by all pictures. Every helper works in editor units on a
// Graphics context that already carries the 2x picture scale.
namespace PMA::Artwork
{

// A blank picture of the given pixel size and a context that draws on it in editor units.
juce::Image makePicture(int pixelWidth, int pixelHeight, bool withAlpha);
void scaleToEditorUnits(juce::Graphics& g);

// The outline of a line of text, moved so that the middle of its inked area is at centre.
juce::Path textOutline(const juce::String& text, const juce::Font& font, juce::Point<float> centre);
juce::Path textOutlineFromBaseline(const juce::String& text, const juce::Font& font,
                                   juce::Point<float> baselineCentre);

// Printed legend: the text with a faint shadow under it, as ink on a slightly raised face.
void drawLegend(juce::Graphics& g, const juce::Path& outline, juce::Colour colour);

// A blurred copy of the path's shape, as cast by a raised part under soft overhead light.
void drawSoftShadow(juce::Graphics& g, const juce::Path& shape, juce::Colour colour, float blurRadius,
                    juce::Point<float> offset);

// A groove cut into the face: dark line with a light lip on its lower side.
void drawEngravedLine(juce::Graphics& g, juce::Line<float> line, float thickness);

// A panel screw with a cross-recess head, turned to slotAngle.
void drawScrew(juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle);

// Adds horizontal brushing streaks to every pixel of an opaque picture.
void applyBrushedFinish(juce::Image& picture, juce::int64 seed, float strength);

} // namespace PMA::Artwork
