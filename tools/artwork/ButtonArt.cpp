/*
 * Draws the two buttons of the bottom bar as strips of two frames, released above pressed. A
 * shared helper creates the picture, sets the scale and calls a drawing function once per frame
 * with that frame's rectangle and state. The drawing functions work in editor units and place
 * everything relative to the rectangle, so the pressed frame's shift carries through to all they
 * draw.
 */
#include "Artwork.h"
#include "PanelPalette.h"
#include "PanelFonts.h"
#include "PanelLayout.h"
#include "PanelPainting.h"

#include <cmath>

namespace PMA::Artwork
{

namespace
{

// Both buttons sit on the editor's black bottom bar: transparent pictures, released frame on
// top, pressed frame below, the pressed one dimmer and nudged down as if pushed in.
template <typename DrawFrame>
juce::Image drawTwoFrameButton(juce::Rectangle<float> size, DrawFrame&& drawFrame)
{
    const int width = juce::roundToInt(size.getWidth() * pixelScale);
    const int frameHeight = juce::roundToInt(size.getHeight() * pixelScale);
    auto strip = makePicture(width, frameHeight * 2, true);
    juce::Graphics g(strip);
    scaleToEditorUnits(g);

    for (int index = 0; index < 2; ++index)
    {
        const bool pressed = index == 1;
        // Restores the clip region after each frame. Without it the second clip would be
        // intersected with the first, and the pressed frame would have nothing left to draw into.
        juce::Graphics::ScopedSaveState state(g);
        const auto frame =
            juce::Rectangle<float>(0.0f, size.getHeight() * (float)index, size.getWidth(), size.getHeight());
        // The clip is set from the unshifted frame, so the nudged drawing cannot spill beyond its
        // own half of the strip.
        g.reduceClipRegion(frame.toNearestInt());
        drawFrame(g, frame.translated(0.0f, pressed ? 0.5f : 0.0f), pressed);
    }
    return strip;
}

juce::Path gear(juce::Point<float> centre, float radius, int teeth)
{
    juce::Path outline;
    constexpr int stepsPerTooth = 24;
    const int steps = teeth * stepsPerTooth;
    // Runs up to and including the last step, which lands on the starting angle again. Eight teeth
    // make 192 steps and 193 points.
    for (int i = 0; i <= steps; ++i)
    {
        const float a = juce::MathConstants<float>::twoPi * (float)i / (float)steps;
        // Position within the current tooth, from 0 up to 1. Step 30 gives 30 / 24 = 1.25, so
        // phase 0.25, on the flat top of the second tooth.
        const float phase = std::fmod((float)i / (float)stepsPerTooth, 1.0f);
        // Trapezoid teeth: rise, flat top, fall, flat root.
        float h = 0.0f;
        if (phase < 0.15f)
            h = phase / 0.15f;
        else if (phase < 0.45f)
            h = 1.0f;
        else if (phase < 0.6f)
            h = 1.0f - (phase - 0.45f) / 0.15f;
        // Roots lie at 0.78 of the radius and tips at the full radius; for radius 8 that is 6.24
        // and 8.
        const auto p = centre.getPointOnCircumference(radius * (0.78f + 0.22f * h), a);
        if (i == 0)
            outline.startNewSubPath(p);
        else
            outline.lineTo(p);
    }
    outline.closeSubPath();
    outline.addEllipse(juce::Rectangle<float>(radius * 0.7f, radius * 0.7f).withCentre(centre));
    // Even-odd filling turns the inner ellipse into a hole, 5.6 across for radius 8.
    outline.setUsingNonZeroWinding(false);
    return outline;
}

} // namespace

juce::Image drawBannerButton()
{
    return drawTwoFrameButton(
        bannerButtonBounds,
        [](juce::Graphics& g, juce::Rectangle<float> frame, bool pressed)
        {
            const auto ink = pressed ? Palette::legendDim.darker(0.35f) : Palette::legendDim;
            const juce::Point<float> markCentre{frame.getX() + 14.0f, frame.getCentreY()};
            drawMakerMark(g, markCentre, 10.0f, ink);

            g.setColour(ink);
            const auto font = fonts().title(10.0f).withExtraKerningFactor(0.22f);
            const auto name = textOutline("PELLMAR AUDIO", font, {0.0f, frame.getCentreY()});
            // Moves the text's real left edge to 14 units right of the mark's centre, which leaves
            // 4 units clear of its radius of 10. Subtracting the outline's own left edge cancels
            // any offset in the first glyph.
            g.fillPath(name, juce::AffineTransform::translation(
                                 markCentre.x + 14.0f - name.getBounds().getX(), 0.0f));
        });
}

juce::Image drawSettingsButton()
{
    return drawTwoFrameButton(settingsButtonBounds,
                              [](juce::Graphics& g, juce::Rectangle<float> frame, bool pressed)
                              {
                                  const auto ink =
                                      pressed ? Palette::legendDim.darker(0.35f) : Palette::legendDim;
                                  g.setColour(ink);
                                  // The gear is centred on the rectangle passed in, so it moves
                                  // down with the pressed frame.
                                  g.fillPath(gear(frame.getCentre(), 8.0f, 8));
                              });
}

} // namespace PMA::Artwork
