/*
 * Supplies the painting steps that the pictures are built from: blank images, text turned into
 * centred paths, soft shadows, grooves, screws and a brushed-metal texture. Shapes are given in
 * editor units and drawn through a context that scaleToEditorUnits has already enlarged, while the
 * shadow mask and the brushing work directly on pixels. boxBlur is the shared core of those two,
 * softening a shadow mask in both directions and stretching random noise into streaks along a row.
 */
#include "PanelPainting.h"

#include "PanelLayout.h"

#include <cmath>
#include <vector>

namespace PMA::Artwork
{

juce::Image makePicture(int pixelWidth, int pixelHeight, bool withAlpha)
{
    // The last argument clears the pixels, so an ARGB picture starts fully transparent and an RGB
    // one starts black.
    return juce::Image(withAlpha ? juce::Image::ARGB : juce::Image::RGB, pixelWidth, pixelHeight, true);
}

void scaleToEditorUnits(juce::Graphics& g)
{
    g.addTransform(juce::AffineTransform::scale(pixelScale));
}

juce::Path textOutline(const juce::String& text, const juce::Font& font, juce::Point<float> centre)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(font, text, 0.0f, 0.0f);
    juce::Path outline;
    glyphs.createPath(outline);
    // Centring uses the bounds of the glyph shapes and not the font's line height, so a digit or a
    // capital sits visually in the middle of its spot.
    auto inked = outline.getBounds();
    outline.applyTransform(juce::AffineTransform::translation(centre - inked.getCentre()));
    return outline;
}

juce::Path textOutlineFromBaseline(const juce::String& text, const juce::Font& font,
                                   juce::Point<float> baselineCentre)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(font, text, 0.0f, 0.0f);
    juce::Path outline;
    glyphs.createPath(outline);
    auto inked = outline.getBounds();
    // The text was laid out with its baseline at y = 0, so only x is centred on the ink and y is
    // moved by the baseline itself. Words with and without descenders therefore line up when given
    // the same y.
    outline.applyTransform(
        juce::AffineTransform::translation(baselineCentre.x - inked.getCentreX(), baselineCentre.y));
    return outline;
}

void drawLegend(juce::Graphics& g, const juce::Path& outline, juce::Colour colour)
{
    // The shadow goes down first, 0.6 units lower, so the coloured text covers all but its lower
    // edge.
    g.setColour(juce::Colours::black.withAlpha(0.45f));
    g.fillPath(outline, juce::AffineTransform::translation(0.0f, 0.6f));
    g.setColour(colour);
    g.fillPath(outline);
}

namespace
{

// One pass of a running-sum box blur along rows (horizontal) or columns of an 8-bit mask.
void boxBlur(std::vector<float>& pixels, int width, int height, int radius, bool horizontal)
{
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    // The blur writes back into pixels, but the running sum still needs the old values behind it,
    // so each line is copied before it is changed.
    std::vector<float> line((size_t)length);
    for (int l = 0; l < lines; ++l)
    {
        auto at = [&](int i) -> float&
        { return horizontal ? pixels[(size_t)(l * width + i)] : pixels[(size_t)(i * width + l)]; };
        for (int i = 0; i < length; ++i)
            line[(size_t)i] = at(i);

        float sum = 0.0f;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[(size_t)i] : 0.0f;

        const float norm = 1.0f / (float)(2 * radius + 1);
        for (int i = 0; i < length; ++i)
        {
            at(i) = sum * norm;
            // Sliding the window by one drops the sample at its back and adds the one ahead, so
            // the cost per pixel doesn't grow with the radius.
            const int leaving = i - radius;
            const int entering = i + radius + 1;
            if (leaving >= 0)
                sum -= line[(size_t)leaving];
            if (entering < length)
                sum += line[(size_t)entering];
        }
    }
}

} // namespace

void drawSoftShadow(juce::Graphics& g, const juce::Path& shape, juce::Colour colour, float blurRadius,
                    juce::Point<float> offset)
{
    // The margin leaves room for the blur to spread without being cut off. For a blurRadius of 1.8
    // each pass has a radius of 2 pixels, so three passes reach 6 pixels or 3 units, within the
    // margin of 4.6 units.
    const auto area = shape.getBounds().translated(offset.x, offset.y).expanded(blurRadius * 2.0f + 1.0f);
    const int width = juce::roundToInt(area.getWidth() * pixelScale);
    const int height = juce::roundToInt(area.getHeight() * pixelScale);
    if (width <= 0 || height <= 0)
        return;

    juce::Image mask(juce::Image::SingleChannel, width, height, true);
    {
        juce::Graphics mg(mask);
        // The mask has its own context without the picture scale, so this moves the offset shape's
        // padded area to the mask's origin and then enlarges it to picture pixels.
        mg.addTransform(juce::AffineTransform::translation(offset.x - area.getX(), offset.y - area.getY())
                            .scaled(pixelScale));
        mg.setColour(juce::Colours::white);
        mg.fillPath(shape);
    }

    std::vector<float> pixels((size_t)(width * height));
    {
        juce::Image::BitmapData data(mask, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[(size_t)(y * width + x)] = *data.getPixelPointer(x, y);
    }

    // Three box passes in each direction come close to a Gaussian of the requested radius.
    const int passRadius = juce::jmax(1, juce::roundToInt(blurRadius * pixelScale / 1.8f));
    for (int pass = 0; pass < 3; ++pass)
    {
        boxBlur(pixels, width, height, passRadius, true);
        boxBlur(pixels, width, height, passRadius, false);
    }

    {
        // The running sums are floats and can drift slightly, so values are rounded and clamped
        // before they go back into 8 bits.
        juce::Image::BitmapData data(mask, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                *data.getPixelPointer(x, y) =
                    (juce::uint8)juce::jlimit(0, 255, juce::roundToInt(pixels[(size_t)(y * width + x)]));
    }

    // The mask holds only coverage. The final true fills it with the current colour, and the
    // inverse scale cancels the context's 2x, so one mask pixel covers one picture pixel.
    g.setColour(colour);
    g.drawImageTransformed(
        mask, juce::AffineTransform::scale(1.0f / pixelScale).translated(area.getX(), area.getY()), true);
}

void drawEngravedLine(juce::Graphics& g, juce::Line<float> line, float thickness)
{
    // The light lip is drawn before the dark line, which then covers the tenth of a thickness
    // where they overlap.
    const juce::Point<float> lip{0.0f, thickness * 0.9f};
    g.setColour(juce::Colours::white.withAlpha(0.09f));
    g.drawLine({line.getStart() + lip, line.getEnd() + lip}, thickness);
    g.setColour(juce::Colours::black.withAlpha(0.55f));
    g.drawLine(line, thickness);
}

// Every size is a fraction of radius, so a screw keeps its proportions at any scale. slotAngle is
// in radians and turns only the cross; the shading stays fixed because the light doesn't move with
// the screw.
void drawScrew(juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle)
{
    const auto head = juce::Rectangle<float>(radius * 2.0f, radius * 2.0f).withCentre(centre);

    juce::Path headShape;
    headShape.addEllipse(head);
    drawSoftShadow(g, headShape, juce::Colours::black.withAlpha(0.7f), radius * 0.45f,
                   {radius * 0.12f, radius * 0.3f});

    // Countersunk ring around the head.
    g.setColour(juce::Colour(0xff121416));
    g.fillEllipse(head.expanded(radius * 0.12f));

    juce::ColourGradient metal(juce::Colour(0xffd9dcdf), head.getX() + radius * 0.4f,
                               head.getY() + radius * 0.2f, juce::Colour(0xff5d6268), head.getRight(),
                               head.getBottom(), false);
    metal.addColour(0.55, juce::Colour(0xff9aa0a6));
    g.setGradientFill(metal);
    g.fillEllipse(head);

    g.setColour(juce::Colours::white.withAlpha(0.35f));
    g.drawEllipse(head.reduced(radius * 0.06f), radius * 0.08f);

    // Cross recess: a dark groove with a light edge on the side facing the light.
    const float arm = radius * 0.62f;
    const float width = radius * 0.24f;
    for (int i = 0; i < 2; ++i)
    {
        const float a = slotAngle + (float)i * juce::MathConstants<float>::halfPi;
        const juce::Point<float> d{std::cos(a) * arm, std::sin(a) * arm};
        g.setColour(juce::Colours::white.withAlpha(0.35f));
        g.drawLine({centre - d + juce::Point<float>(0.0f, width * 0.45f),
                    centre + d + juce::Point<float>(0.0f, width * 0.45f)},
                   width);
        g.setColour(juce::Colour(0xff2a2d31));
        g.drawLine({centre - d, centre + d}, width);
    }
}

// The texture depends only on the seed, the picture size and the strength, so the same inputs
// repeat it exactly. Adding, removing or reordering a random draw changes the pattern from that
// point on.
void applyBrushedFinish(juce::Image& picture, juce::int64 seed, float strength)
{
    juce::Random random(seed);
    const int width = picture.getWidth();
    const int height = picture.getHeight();
    juce::Image::BitmapData data(picture, juce::Image::BitmapData::readWrite);

    std::vector<float> streak((size_t)width);
    for (int y = 0; y < height; ++y)
    {
        for (auto& s : streak)
            s = random.nextFloat() * 2.0f - 1.0f;

        // Long streaks along the grain; each row also gets its own slight tone, like real brushing.
        std::vector<float> row(streak);
        // Each pass averages 57 neighbours, which turns single-pixel noise into long streaks but
        // also flattens it, hence the gain of 9 below.
        boxBlur(row, width, 1, 28, true);
        boxBlur(row, width, 1, 28, true);
        const float rowTone = (random.nextFloat() * 2.0f - 1.0f) * 0.9f;

        for (int x = 0; x < width; ++x)
        {
            // A blurred value of 0.1, a row tone of 0.5 and pixel noise of 0.1 add up to 1.5; at
            // strength 2 that shifts red, green and blue by 3 each. Using one shift for all three
            // channels changes brightness and adds no colour speckle.
            const float grain = row[(size_t)x] * 9.0f + rowTone + (random.nextFloat() - 0.5f) * 0.9f;
            const int delta = juce::roundToInt(grain * strength);
            auto pixel = data.getPixelColour(x, y);
            auto shift = [delta](juce::uint8 c) { return (juce::uint8)juce::jlimit(0, 255, (int)c + delta); };
            data.setPixelColour(x, y,
                                juce::Colour::fromRGBA(shift(pixel.getRed()), shift(pixel.getGreen()),
                                                       shift(pixel.getBlue()), pixel.getAlpha()));
        }
    }
}

} // namespace PMA::Artwork
