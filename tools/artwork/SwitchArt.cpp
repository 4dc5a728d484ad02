/*
 * Paints the power switch as a vertical strip of two square frames, on above off.
 * drawPowerSwitchStrip prepares the scaled context, then clips to one frame at a time and has
 * drawLamp and drawToggle paint into it around shifted centres. Both build their parts from back
 * to front, so each shadow falls on what is already there. Positions and sizes are in editor
 * units, and only the size of the strip itself is in pixels.
 */
#include "Artwork.h"
#include "PanelPalette.h"
#include "PanelLayout.h"
#include "PanelPainting.h"

#include <cmath>

namespace PMA::Artwork
{

namespace
{

// The radius reaches to the corners. Angles run clockwise from the top and start at 30 degrees, so
// corners point left and right and the top and bottom edges are flat. A radius of 11.8 gives a nut
// 23.6 wide and about 20.4 high.
juce::Path hexagon(juce::Point<float> centre, float radius)
{
    juce::Path hex;
    for (int i = 0; i < 6; ++i)
    {
        const auto p = centre.getPointOnCircumference(
            radius, juce::MathConstants<float>::pi / 3.0f * (float)i + juce::MathConstants<float>::pi / 6.0f);
        if (i == 0)
            hex.startNewSubPath(p);
        else
            hex.lineTo(p);
    }
    hex.closeSubPath();
    return hex;
}

// Runs diagonally from the top left corner to the bottom right. The colour darkens until 0.45,
// brightens again at 0.7 and ends dark, and that second bright band makes the surface read as
// polished metal.
juce::ColourGradient chrome(juce::Rectangle<float> area)
{
    juce::ColourGradient gradient(juce::Colour(0xfff4f6f8), area.getX(), area.getY(),
                                  juce::Colour(0xff4b5056), area.getRight(), area.getBottom(), false);
    gradient.addColour(0.45, juce::Colour(0xffa7adb3));
    gradient.addColour(0.7, juce::Colour(0xffd3d7db));
    return gradient;
}

void drawToggle(juce::Graphics& g, juce::Point<float> pivot, bool up)
{
    // Mounting washer and nut.
    const auto washer = juce::Rectangle<float>(30.0f, 30.0f).withCentre(pivot);
    juce::Path washerShape;
    washerShape.addEllipse(washer);
    drawSoftShadow(g, washerShape, juce::Colours::black.withAlpha(0.7f), 1.6f, {0.4f, 1.4f});
    juce::ColourGradient washerFill(juce::Colour(0xff6d7278), washer.getX(), washer.getY(),
                                    juce::Colour(0xff1f2225), washer.getRight(), washer.getBottom(), false);
    g.setGradientFill(washerFill);
    g.fillEllipse(washer);

    auto nut = hexagon(pivot, 11.8f);
    drawSoftShadow(g, nut, juce::Colours::black.withAlpha(0.6f), 1.0f, {0.3f, 0.9f});
    g.setGradientFill(chrome(nut.getBounds()));
    g.fillPath(nut);
    g.setColour(juce::Colours::black.withAlpha(0.35f));
    g.strokePath(nut, juce::PathStrokeType(0.5f));

    // Threaded bushing the lever comes out of.
    const auto bushing = juce::Rectangle<float>(13.0f, 13.0f).withCentre(pivot);
    juce::ColourGradient bushingFill(juce::Colour(0xffd9dde1), bushing.getX(), bushing.getY(),
                                     juce::Colour(0xff3e4247), bushing.getRight(), bushing.getBottom(),
                                     false);
    g.setGradientFill(bushingFill);
    g.fillEllipse(bushing);
    g.setColour(juce::Colour(0xff0b0c0d));
    // The hole is 13 - 2 * 2.4 = 8.2 wide, enough to leave a dark rim beside the lever's foot,
    // which is 7.2 wide.
    g.fillEllipse(bushing.reduced(2.4f));

    // Lever: a tapered chrome bat ending in a ball, thrown up for on and down for off.
    const float direction = up ? -1.0f : 1.0f;
    // y grows downwards, so a direction of -1 throws the lever up. With the ball's radius of 5 the
    // lever reaches 32 units from the pivot, and the frame needs that much room or the clip cuts
    // it off.
    const float length = 27.0f;
    const juce::Point<float> tip{pivot.x, pivot.y + direction * length};
    juce::Path lever;
    lever.startNewSubPath(pivot.x - 3.6f, pivot.y);
    lever.lineTo(tip.x - 2.4f, tip.y);
    lever.lineTo(tip.x + 2.4f, tip.y);
    lever.lineTo(pivot.x + 3.6f, pivot.y);
    lever.closeSubPath();
    const auto ball = juce::Rectangle<float>(10.0f, 10.0f).withCentre(tip);
    // Shaft and ball are joined for the shadow only, so it is not darkened twice where they
    // overlap. They are filled separately because each has its own gradient.
    juce::Path leverShape(lever);
    leverShape.addEllipse(ball);

    drawSoftShadow(g, leverShape, juce::Colours::black.withAlpha(0.65f), 1.8f, {2.2f, up ? 2.0f : 3.2f});

    // Both ends have the same y, so the colour changes only across the lever. The highlight at 0.3
    // falls about 1.4 units left of the middle, which makes the flat shape look round.
    juce::ColourGradient shaft(juce::Colour(0xff5b6066), pivot.x - 3.6f, 0.0f, juce::Colour(0xff3a3e43),
                               pivot.x + 3.6f, 0.0f, false);
    shaft.addColour(0.3, juce::Colour(0xfff6f8fa));
    shaft.addColour(0.55, juce::Colour(0xffb4babf));
    g.setGradientFill(shaft);
    g.fillPath(lever);

    // A radial gradient whose bright centre sits up and left of the ball's middle. Its radius is
    // about 11 while the farthest edge of the ball is about 8.9 away, so the darkest colour is not
    // quite reached.
    juce::ColourGradient ballFill(juce::Colour(0xffffffff), ball.getX() + 2.5f, ball.getY() + 2.0f,
                                  juce::Colour(0xff3f4448), ball.getRight(), ball.getBottom(), true);
    ballFill.addColour(0.35, juce::Colour(0xffc9ced3));
    g.setGradientFill(ballFill);
    g.fillEllipse(ball);
    g.setColour(juce::Colours::black.withAlpha(0.4f));
    g.drawEllipse(ball, 0.4f);
}

void drawLamp(juce::Graphics& g, juce::Point<float> centre, bool lit)
{
    // The glow comes first so that the bezel covers its middle. It fades to zero alpha at 18
    // units, the radius of the ellipse filled with it, so no edge shows.
    if (lit)
    {
        // Glow spilling onto the panel around the lens.
        juce::ColourGradient glow(juce::Colour(0xffff6a35).withAlpha(0.55f), centre.x, centre.y,
                                  juce::Colour(0xffff6a35).withAlpha(0.0f), centre.x + 18.0f, centre.y, true);
        glow.addColour(0.45, juce::Colour(0xffff5a28).withAlpha(0.18f));
        g.setGradientFill(glow);
        g.fillEllipse(juce::Rectangle<float>(36.0f, 36.0f).withCentre(centre));
    }

    const auto bezel = juce::Rectangle<float>(21.0f, 21.0f).withCentre(centre);
    juce::Path bezelShape;
    bezelShape.addEllipse(bezel);
    drawSoftShadow(g, bezelShape, juce::Colours::black.withAlpha(0.7f), 1.2f, {0.3f, 1.2f});
    g.setGradientFill(chrome(bezel));
    g.fillEllipse(bezel);
    g.setColour(juce::Colour(0xff141618));
    g.fillEllipse(bezel.reduced(2.2f));

    // The dark disc is 16.6 wide and the lens 14.6, which leaves a dark ring 1 unit wide between
    // lens and bezel.
    const auto lens = bezel.reduced(3.2f);
    if (lit)
    {
        juce::ColourGradient fill(juce::Colour(0xfffff3dc), centre.x - 1.2f, centre.y - 1.6f,
                                  juce::Colour(0xff8e1a0c), lens.getRight(), lens.getBottom(), true);
        fill.addColour(0.25, juce::Colour(0xffffa060));
        fill.addColour(0.6, juce::Colour(0xffe8472a));
        g.setGradientFill(fill);
    }
    else
    {
        juce::ColourGradient fill(juce::Colour(0xff5a1c14), centre.x - 1.5f, centre.y - 2.0f,
                                  juce::Colour(0xff1a0604), lens.getRight(), lens.getBottom(), true);
        g.setGradientFill(fill);
    }
    g.fillEllipse(lens);

    // Faceted jewel and a small specular spot from the room light.
    g.setColour(juce::Colours::black.withAlpha(lit ? 0.12f : 0.3f));
    // Six spokes, 60 degrees apart, end at radius 7 and so stay within the lens, whose radius is
    // 7.3.
    for (int i = 0; i < 6; ++i)
    {
        const float a = juce::MathConstants<float>::pi / 3.0f * (float)i;
        g.drawLine({centre.getPointOnCircumference(2.0f, a), centre.getPointOnCircumference(7.0f, a)}, 0.35f);
    }
    g.setColour(juce::Colours::white.withAlpha(lit ? 0.75f : 0.45f));
    g.fillEllipse(juce::Rectangle<float>(3.6f, 2.4f).withCentre(centre + juce::Point<float>(-2.4f, -3.0f)));
}

} // namespace

juce::Image drawPowerSwitchStrip()
{
    // Frames are square, so the width serves as the height and as the distance between frames too.
    const float frame = powerSwitchBounds.getWidth();
    const int framePixels = juce::roundToInt(frame * pixelScale);
    // The alpha channel keeps the area around the parts transparent, so the panel shows through
    // when the strip is drawn over it.
    auto strip = makePicture(framePixels, framePixels * 2, true);
    juce::Graphics g(strip);
    scaleToEditorUnits(g);

    for (int index = 0; index < 2; ++index)
    {
        const bool on = index == 0;
        const juce::Point<float> offset{0.0f, frame * (float)index};
        // Restores the full clip after each frame. Without it the second clip would be intersected
        // with the first, and the off frame would stay empty.
        juce::Graphics::ScopedSaveState state(g);
        // Keeps shadows and glow from spilling into the neighbouring frame. The clip is rounded to
        // whole editor units, so a frame of fractional size would not be cut exactly at its
        // border.
        g.reduceClipRegion(juce::Rectangle<float>(0.0f, offset.y, frame, frame).toNearestInt());
        drawLamp(g, switchLampCentre + offset, on);
        drawToggle(g, switchLeverPivot + offset, on);
    }
    return strip;
}

} // namespace PMA::Artwork
