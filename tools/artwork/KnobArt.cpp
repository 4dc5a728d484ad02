#include "Artwork.h"
#include "PanelPalette.h"
#include "PanelLayout.h"
#include "PanelPainting.h"

#include <cmath>
#include <vector>

namespace PMA::Artwork
{

namespace
{

constexpr float pi = juce::MathConstants<float>::pi;

juce::Point<float> polar(juce::Point<float> centre, float radius, float angle)
{
    return centre.getPointOnCircumference(radius, angle);
}

// How strongly a surface facing outwards at this angle catches the light from the upper left.
float lightFacing(float angle)
{
    return 0.5f + 0.5f * std::cos(angle - degrees(-40.0f));
}

juce::Path flutedOutline(juce::Point<float> centre, float radius, float depth, int flutes, float angle)
{
    juce::Path outline;
    constexpr int steps = 360;
    for (int i = 0; i <= steps; ++i)
    {
        const float a = 2.0f * pi * (float)i / (float)steps;
        // Rounded ridges with narrow valleys between them.
        const float ridge = std::pow(std::abs(std::cos((a - angle) * (float)flutes * 0.5f)), 0.35f);
        const auto p = polar(centre, radius - depth * (1.0f - ridge), a);
        if (i == 0)
            outline.startNewSubPath(p);
        else
            outline.lineTo(p);
    }
    outline.closeSubPath();
    return outline;
}

// Spun aluminium, computed per pixel: fine concentric machining rings, and a bow-tie of sheen
// where the rings face the light from the upper left. Being round, it looks the same at every
// knob position, so one rendering serves all frames.
juce::Image renderSpunInsert(float radius)
{
    const float pixelRadius = radius * pixelScale;
    // An even size keeps the picture's centre on a pixel corner, like the knob centre.
    const int size = ((int)std::ceil(pixelRadius) + 1) * 2;
    const float mid = (float)size * 0.5f;
    juce::Image insert(juce::Image::ARGB, size, size, true);

    // Ring tones by distance from the centre, a little blurred so no ring is sharper than a pixel.
    juce::Random random(7);
    std::vector<float> rings((size_t)size + 2);
    for (auto& r : rings)
        r = random.nextFloat() * 2.0f - 1.0f;
    std::vector<float> smooth(rings.size());
    for (size_t i = 0; i < rings.size(); ++i)
        smooth[i] = 0.25f * rings[i > 0 ? i - 1 : i] + 0.5f * rings[i] +
                    0.25f * rings[juce::jmin(i + 1, rings.size() - 1)];

    juce::Image::BitmapData data(insert, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const float dx = (float)x + 0.5f - mid;
            const float dy = (float)y + 0.5f - mid;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float coverage = juce::jlimit(0.0f, 1.0f, pixelRadius - r + 0.5f);
            if (coverage <= 0.0f)
                continue;

            const float angle = std::atan2(dx, -dy);
            const float sheen = std::pow(std::abs(std::cos(angle - degrees(-40.0f))), 4.0f);
            const float ring = smooth[(size_t)juce::jlimit(0, (int)smooth.size() - 1, (int)r)];
            // The sheen is strongest halfway out, where the cap's slight dome faces the light best.
            const float dome = 1.0f - 0.25f * std::abs(r / pixelRadius - 0.55f);
            const float level = juce::jlimit(0.0f, 1.0f, (0.47f + 0.40f * sheen) * dome + 0.035f * ring);
            data.setPixelColour(x, y,
                                juce::Colour::fromFloatRGBA(level * 0.96f, level * 0.98f, level, 1.0f)
                                    .withMultipliedAlpha(coverage));
        }
    }
    return insert;
}

void drawSpunInsert(juce::Graphics& g, const juce::Image& insert, juce::Point<float> centre, float radius)
{
    const float half = (float)insert.getWidth() * 0.5f / pixelScale;
    g.drawImageTransformed(
        insert, juce::AffineTransform::scale(1.0f / pixelScale).translated(centre.x - half, centre.y - half));

    // Chamfered edge: dark on the shadow side, bright where it faces the light.
    const auto disc = juce::Rectangle<float>(radius * 2.0f, radius * 2.0f).withCentre(centre);
    juce::ColourGradient edge(juce::Colours::white.withAlpha(0.55f), disc.getX(), disc.getY(),
                              juce::Colours::black.withAlpha(0.55f), disc.getRight(), disc.getBottom(),
                              false);
    g.setGradientFill(edge);
    g.drawEllipse(disc.reduced(radius * 0.02f), radius * 0.045f);
    g.setColour(juce::Colours::black.withAlpha(0.7f));
    g.drawEllipse(disc.expanded(radius * 0.02f), radius * 0.035f);
}

// A black instrument knob with a fluted grip, a spun aluminium cap and an ivory pointer line on
// its skirt. Light and shadow stay fixed; only the pointer and the flutes turn with the knob.
float insertRadiusFor(float radius)
{
    return radius * 0.76f * 0.83f * 0.86f;
}

void drawKnob(juce::Graphics& g, const juce::Image& insert, juce::Point<float> centre, float radius,
              float angle)
{
    const auto body = juce::Rectangle<float>(radius * 2.0f, radius * 2.0f).withCentre(centre);

    juce::Path bodyShape;
    bodyShape.addEllipse(body);
    drawSoftShadow(g, bodyShape, juce::Colours::black.withAlpha(0.8f), radius * 0.1f,
                   {radius * 0.03f, radius * 0.09f});
    drawSoftShadow(g, bodyShape, juce::Colours::black.withAlpha(0.6f), radius * 0.03f,
                   {0.0f, radius * 0.025f});

    // Skirt: a shallow cone, brighter where it faces up.
    juce::ColourGradient skirt(juce::Colour(0xff45484c), centre.x - radius * 0.3f, body.getY(),
                               juce::Colour(0xff050506), centre.x + radius * 0.25f, body.getBottom(), false);
    skirt.addColour(0.45, juce::Colour(0xff1d1f21));
    g.setGradientFill(skirt);
    g.fillEllipse(body);

    juce::ColourGradient rim(juce::Colours::white.withAlpha(0.30f), centre.x, body.getY(),
                             juce::Colours::white.withAlpha(0.0f), centre.x, centre.y + radius * 0.2f, false);
    g.setGradientFill(rim);
    g.drawEllipse(body.reduced(radius * 0.015f), radius * 0.03f);

    // Skirt pointer.
    g.setColour(Palette::legend);
    g.drawLine({polar(centre, radius * 0.80f, angle), polar(centre, radius * 0.975f, angle)},
               radius * 0.075f);

    // Fluted grip.
    const float gripRadius = radius * 0.76f;
    constexpr int flutes = 24;
    auto grip = flutedOutline(centre, gripRadius, radius * 0.045f, flutes, angle);
    drawSoftShadow(g, grip, juce::Colours::black.withAlpha(0.85f), radius * 0.05f, {0.0f, radius * 0.04f});
    juce::ColourGradient gripFill(juce::Colour(0xff34373a), centre.x - radius * 0.25f, centre.y - gripRadius,
                                  juce::Colour(0xff08090a), centre.x + radius * 0.2f, centre.y + gripRadius,
                                  false);
    g.setGradientFill(gripFill);
    g.fillPath(grip);

    for (int i = 0; i < flutes; ++i)
    {
        const float a = angle + 2.0f * pi * ((float)i + 0.5f) / (float)flutes;
        const float lit = lightFacing(a);
        g.setColour(juce::Colours::black.withAlpha(0.55f));
        g.drawLine({polar(centre, gripRadius * 0.83f, a), polar(centre, gripRadius * 0.985f, a)},
                   radius * 0.018f);
        const float b = a + 0.06f;
        g.setColour(juce::Colours::white.withAlpha(0.03f + 0.16f * lit * lit));
        g.drawLine({polar(centre, gripRadius * 0.84f, b), polar(centre, gripRadius * 0.97f, b)},
                   radius * 0.016f);
    }

    juce::ColourGradient gripRim(juce::Colours::white.withAlpha(0.28f), centre.x - radius * 0.3f,
                                 centre.y - gripRadius, juce::Colours::white.withAlpha(0.0f), centre.x,
                                 centre.y + radius * 0.1f, false);
    g.setGradientFill(gripRim);
    g.strokePath(grip, juce::PathStrokeType(radius * 0.02f));

    // Top face and its aluminium insert.
    const float topRadius = gripRadius * 0.83f;
    juce::ColourGradient top(juce::Colour(0xff2a2c2f), centre.x, centre.y - topRadius,
                             juce::Colour(0xff0e0f10), centre.x, centre.y + topRadius, false);
    g.setGradientFill(top);
    g.fillEllipse(juce::Rectangle<float>(topRadius * 2.0f, topRadius * 2.0f).withCentre(centre));

    const float insertRadius = insertRadiusFor(radius);
    drawSpunInsert(g, insert, centre, insertRadius);

    // Engraved pointer groove across the insert, its lit lip on the side facing the light.
    const auto from = polar(centre, insertRadius * 0.16f, angle);
    const auto to = polar(centre, insertRadius * 0.90f, angle);
    const juce::Point<float> lip{std::cos(angle) * radius * 0.025f, std::sin(angle) * radius * 0.025f};
    g.setColour(juce::Colours::white.withAlpha(0.45f));
    g.drawLine({from + lip, to + lip}, radius * 0.05f);
    g.setColour(juce::Colour(0xff17181a));
    g.drawLine({from, to}, radius * 0.065f);
}

juce::Image drawStrip(const KnobGeometry& geometry, const StepScale& scale)
{
    const int framePixels = juce::roundToInt(geometry.frameSize * pixelScale);
    auto strip = makePicture(framePixels, framePixels * scale.numPositions, true);
    juce::Graphics g(strip);
    scaleToEditorUnits(g);

    const auto insert = renderSpunInsert(insertRadiusFor(geometry.bodyRadius));
    for (int frame = 0; frame < scale.numPositions; ++frame)
    {
        const juce::Point<float> centre{geometry.frameSize * 0.5f,
                                        geometry.frameSize * ((float)frame + 0.5f)};
        juce::Graphics::ScopedSaveState state(g);
        g.reduceClipRegion(juce::Rectangle<float>(0.0f, geometry.frameSize * (float)frame, geometry.frameSize,
                                                  geometry.frameSize)
                               .toNearestInt());
        drawKnob(g, insert, centre, geometry.bodyRadius, scale.angleFor(frame));
    }
    return strip;
}

} // namespace

juce::Image drawStepKnobStrip()
{
    return drawStrip(stepKnobGeometry, stepKnobScale);
}

juce::Image drawLoadKnobStrip()
{
    return drawStrip(loadKnobGeometry, loadKnobScale);
}

} // namespace PMA::Artwork
