/*
 * Paints the two full-size panel pictures, the working front and the About view, as JUCE images.
 * Both start from one shared plate routine, which finishes the bare metal; each then opens its own
 * Graphics on that image, sets the editor-to-picture transform and prints its marks on top. The
 * printed scales take their angles from the same StepScale objects as the knob frames, so pointer
 * and label agree. Text needs the shared typefaces, so setFonts must run before either picture is
 * drawn. The random seeds are constants, which keeps the grain and screws repeatable from run to
 * run.
 */
#include "Artwork.h"
#include "PanelPalette.h"
#include "PanelFonts.h"
#include "PanelLayout.h"
#include "PanelPainting.h"

#include <cmath>
#include <utility>

namespace PMA::Artwork
{

namespace
{

// In editor units, not pixels. The fitted picture is slightly narrower than the editor, so the
// left edge is a little above 0 and the right edge a little below panelWidth; use face rather than
// the panel size to reach the plate's true edges.
const juce::Rectangle<float> face = pictureArea();

// The transform belongs to the Graphics, not the image, so each new Graphics needs this call once.
// A second call on the same one would compound the scaling.
void drawInEditorUnits(juce::Graphics& g)
{
    g.addTransform(editorToPicture());
}

// The bare anodised face: gradient, brushing, bevelled edges and the four corner screws.
juce::Image drawFace(juce::int64 seed)
{
    auto picture = makePicture(panelPixelWidth, panelPixelHeight, false);
    {
        // This scope ends the first Graphics before the finish works on the image itself. The
        // edges and screws come later through a second Graphics, so the brushing does not run over
        // them.
        juce::Graphics g(picture);
        drawInEditorUnits(g);
        g.setGradientFill({Palette::faceTop, 0.0f, 0.0f, Palette::faceBottom, 0.0f, face.getBottom(), false});
        // One unit of overshoot keeps the outermost pixels fully covered even if the fitted edge
        // lands between pixels; the image bounds cut off the rest.
        g.fillRect(face.expanded(1.0f));
    }
    applyBrushedFinish(picture, seed, 1.0f);

    juce::Graphics g(picture);
    drawInEditorUnits(g);

    // Bevelled edge of the plate.
    g.setColour(juce::Colours::white.withAlpha(0.16f));
    // Light strips at the top and left, dark ones at the bottom and right, give the plate a light
    // from the upper left. withHeight and withWidth keep the top-left corner, while withTop and
    // withLeft keep the opposite edge, so each strip hugs its own side.
    g.fillRect(face.withHeight(1.0f));
    g.setColour(juce::Colours::white.withAlpha(0.07f));
    g.fillRect(face.withWidth(1.0f));
    g.setColour(juce::Colours::black.withAlpha(0.55f));
    g.fillRect(face.withTop(face.getBottom() - 1.5f));
    g.setColour(juce::Colours::black.withAlpha(0.35f));
    g.fillRect(face.withLeft(face.getRight() - 1.0f));

    const float inset = 12.0f;
    // One number is drawn per corner, in list order, giving each screw a turn from 0 up to 90
    // degrees. Reordering the corners would swap their angles.
    juce::Random random(seed + 1);
    const auto screws = face.reduced(inset);
    for (auto corner :
         {screws.getTopLeft(), screws.getTopRight(), screws.getBottomLeft(), screws.getBottomRight()})
        drawScrew(g, corner, 5.2f, random.nextFloat() * juce::MathConstants<float>::halfPi);
    return picture;
}

// The maker's badge: a small brushed-steel plate riveted to the panel.
void drawBadge(juce::Graphics& g)
{
    // Takes 7 units off each side and 6 off the top and bottom, so the plate stays inside the
    // click area with room for its shadow.
    const auto plate = aboutHotspot.reduced(7.0f, 6.0f);
    juce::Path plateShape;
    plateShape.addRoundedRectangle(plate, 5.0f);
    drawSoftShadow(g, plateShape, juce::Colours::black.withAlpha(0.75f), 2.5f, {0.6f, 2.0f});

    juce::ColourGradient steel(juce::Colour(0xffd4d7da), 0.0f, plate.getY(), juce::Colour(0xff8f959b), 0.0f,
                               plate.getBottom(), false);
    steel.addColour(0.35, juce::Colour(0xffb9bec3));
    g.setGradientFill(steel);
    g.fillPath(plateShape);

    {
        // The clip keeps the grain inside the rounded corners. It has to be undone before the
        // outline is stroked, or the outer half of that line would be cut away.
        juce::Graphics::ScopedSaveState state(g);
        g.reduceClipRegion(plateShape);
        juce::Random random(11);
        // Half a unit is about one picture pixel, so the grain is made of single-pixel rows.
        for (float y = plate.getY(); y < plate.getBottom(); y += 0.5f)
        {
            g.setColour((random.nextBool() ? juce::Colours::white : juce::Colours::black)
                            .withAlpha(0.025f + 0.04f * random.nextFloat()));
            g.fillRect(plate.getX(), y, plate.getWidth(), 0.5f);
        }
    }

    g.setColour(juce::Colours::white.withAlpha(0.7f));
    // The light copy sits 0.3 lower and goes down first; the dark line then mutes most of it and
    // leaves a thin highlight under the edge.
    g.strokePath(plateShape, juce::PathStrokeType(0.6f), juce::AffineTransform::translation(0.0f, 0.3f));
    g.setColour(juce::Colours::black.withAlpha(0.6f));
    g.strokePath(plateShape, juce::PathStrokeType(0.6f));

    for (auto rivet : {plate.getTopLeft() + juce::Point<float>(6.0f, 6.0f),
                       plate.getTopRight() + juce::Point<float>(-6.0f, 6.0f),
                       plate.getBottomLeft() + juce::Point<float>(6.0f, -6.0f),
                       plate.getBottomRight() + juce::Point<float>(-6.0f, -6.0f)})
    {
        const auto head = juce::Rectangle<float>(4.2f, 4.2f).withCentre(rivet);
        g.setGradientFill({juce::Colour(0xfff2f3f4), head.getX(), head.getY(), juce::Colour(0xff5f656b),
                           head.getRight(), head.getBottom(), false});
        g.fillEllipse(head);
        g.setColour(juce::Colours::black.withAlpha(0.45f));
        g.drawEllipse(head, 0.4f);
    }

    const juce::Colour ink{0xff22262b};
    const float cx = plate.getCentreX();
    drawMakerMark(g, {cx, plate.getY() + 38.0f}, 23.0f, ink);
    g.setColour(ink);
    g.fillPath(textOutline("PELLMAR", fonts().title(9.5f).withExtraKerningFactor(0.2f),
                           {cx + 0.8f, plate.getY() + 76.0f}));
    g.fillPath(textOutline("AUDIO", fonts().title(7.0f).withExtraKerningFactor(0.45f),
                           {cx + 1.2f, plate.getY() + 88.0f}));
}

void drawSectionTitle(juce::Graphics& g, const juce::String& title, float centreX)
{
    drawLegend(g, textOutlineFromBaseline(title, fonts().title(10.5f), {centreX, titleBaselineY}),
               Palette::legend);
}

// The panel around one knob: a shallow recess for the skirt, a tick per position and its legend.
template <size_t N>
void drawKnobScale(juce::Graphics& g, const KnobPlacement& knob, const std::array<const char*, N>& labels,
                   float labelHeight)
{
    const auto& geo = knob.geometry;
    const auto centre = knob.centre;
    // Checked in debug builds only. With more labels than positions, angleFor would carry on past
    // endAngle and print the extras beyond the scale.
    jassert((int)N == knob.scale.numPositions);

    const auto recess =
        juce::Rectangle<float>(geo.recessRadius * 2.0f, geo.recessRadius * 2.0f).withCentre(centre);
    g.setColour(Palette::recess.withAlpha(0.55f));
    g.fillEllipse(recess);
    // Dark at the top and light at the bottom, the reverse of a raised edge, so the ring reads as
    // sunk into the panel.
    juce::ColourGradient lip(juce::Colours::black.withAlpha(0.6f), centre.x, recess.getY(),
                             juce::Colours::white.withAlpha(0.12f), centre.x, recess.getBottom(), false);
    g.setGradientFill(lip);
    g.drawEllipse(recess, 1.1f);

    const auto font = fonts().legend(labelHeight);
    for (size_t k = 0; k < N; ++k)
    {
        // With eleven positions from -135 to 135 degrees, each step is 27 degrees and k = 5 points
        // straight up.
        const float angle = knob.scale.angleFor((int)k);
        // Unit vector for a clockwise angle from twelve o'clock. Since y grows downwards, 0 gives
        // (0, -1), up, and 90 degrees gives (1, 0), right.
        const juce::Point<float> direction{std::sin(angle), -std::cos(angle)};

        g.setColour(juce::Colours::black.withAlpha(0.45f));
        g.drawLine({centre + direction * geo.tickInner + juce::Point<float>(0.0f, 0.6f),
                    centre + direction * geo.tickOuter + juce::Point<float>(0.0f, 0.6f)},
                   1.7f);
        g.setColour(Palette::legend);
        g.drawLine({centre + direction * geo.tickInner, centre + direction * geo.tickOuter}, 1.7f);

        // Put the label's middle on the pointer's ray, far enough out that its nearest edge keeps
        // the same gap from the tick whatever the angle and the width of the text.
        const auto inked = textOutline(labels[k], font, {}).getBounds();
        // The last two terms are half the label box measured along the ray. On a cut knob, a 20 by
        // 7 label at 135 degrees gets 58.5 + 3.5 + 7.07 + 2.47, about 71.5 units from the centre;
        // straight up, only the height counts.
        const float reach = geo.tickOuter + geo.labelGap + 0.5f * inked.getWidth() * std::abs(direction.x) +
                            0.5f * inked.getHeight() * std::abs(direction.y);
        drawLegend(g, textOutline(labels[k], font, centre + direction * reach), Palette::legend);
    }
}

void drawLegendBelow(juce::Graphics& g, const juce::String& legend, float centreX)
{
    drawLegend(
        g, textOutline(legend, fonts().title(8.0f).withExtraKerningFactor(0.3f), {centreX, legendCentreY}),
        Palette::legendDim);
}

void drawPowerSection(juce::Graphics& g)
{
    // The pivot is relative to the switch frame, so the frame's left edge is added. ON and OFF
    // line up with the lever, while the title is centred on the whole frame, lamp included.
    const float cx = powerSwitchBounds.getX() + switchLeverPivot.x;
    drawSectionTitle(g, "POWER", powerSwitchBounds.getCentreX());
    const auto font = fonts().legend(9.0f);
    drawLegend(g, textOutline("ON", font, {cx, powerSwitchBounds.getY() - 2.0f}), Palette::legend);
    drawLegend(g, textOutline("OFF", font, {cx, powerSwitchBounds.getBottom() + 2.0f}), Palette::legend);
}

void drawWordmark(juce::Graphics& g, juce::Point<float> centre, float height)
{
    drawLegend(g, textOutline("Kolbrin", fonts().wordmark(height), centre), Palette::legend);
}

void drawSeparators(juce::Graphics& g)
{
    // 168 is repeated in drawAboutPicture and 1108 in the name position in drawBackground; move
    // them together.
    for (float x : {168.0f, 340.0f, 930.0f, 1108.0f})
        drawEngravedLine(g, {x, 20.0f, x, face.getBottom() - 20.0f}, 0.8f);
}

// Between the two filter knobs, a small printed diagram of what they do: the pass band with its
// two corners, each free to move along the frequency axis.
void drawResponseDiagram(juce::Graphics& g, juce::Point<float> centre)
{
    const auto ink = Palette::legendDim;
    const float w = 118.0f;
    const float h = 46.0f;
    const auto box = juce::Rectangle<float>(w, h).withCentre(centre);

    g.setColour(ink.withAlpha(0.55f));
    g.drawLine({box.getX(), box.getBottom(), box.getRight(), box.getBottom()}, 0.8f);
    g.drawLine({box.getX(), box.getY() - 2.0f, box.getX(), box.getBottom()}, 0.8f);

    // A second-order high-pass at one corner and a third-order low-pass at the other, in decibels
    // over a logarithmic frequency axis, clipped to the box.
    juce::Path curve;
    // Corners are fractions of the axis width, used for both the curve and the arrows.
    const float lowCorner = 0.22f;
    const float highCorner = 0.78f;
    for (int i = 0; i <= 200; ++i)
    {
        const float t = (float)i / 200.0f;
        // The axis spans four decades, so lo and hi are frequencies relative to their corners.
        // Each equals 1 at its own corner, where that filter's factor is 1/sqrt(2), about -3 dB.
        const float lo = std::pow(10.0f, (t - lowCorner) * 4.0f);
        const float hi = std::pow(10.0f, (t - highCorner) * 4.0f);
        const float magnitude =
            (lo * lo / std::sqrt(1.0f + std::pow(lo, 4.0f))) / std::sqrt(1.0f + std::pow(hi, 6.0f));
        // The inner limit keeps log10 away from zero; the outer one sets the floor. The left end
        // reaches about -35 dB, just above it, while the steeper right end would reach about -53
        // dB and is held at -36.
        const float db = juce::jmax(-36.0f, 20.0f * std::log10(juce::jmax(1.0e-6f, magnitude)));
        // 0 dB lands 6 units below the box top and -36 dB lands 44 below it, 2 units above the
        // axis line.
        const juce::Point<float> p{box.getX() + 3.0f + (w - 6.0f) * t,
                                   box.getY() + 6.0f - db / 36.0f * (h - 8.0f)};
        if (i == 0)
            curve.startNewSubPath(p);
        else
            curve.lineTo(p);
    }
    g.setColour(ink);
    g.strokePath(curve,
                 juce::PathStrokeType(1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // Double arrows under the two slopes.
    auto arrow = [&](float x)
    {
        // Two separate arrows start 3 units either side of x and point outwards, leaving a gap
        // under the corner itself.
        const float y = box.getBottom() + 8.0f;
        juce::Path a;
        a.addArrow({x - 3.0f, y, x - 13.0f, y}, 1.0f, 5.0f, 4.5f);
        a.addArrow({x + 3.0f, y, x + 13.0f, y}, 1.0f, 5.0f, 4.5f);
        g.setColour(ink.withAlpha(0.8f));
        g.fillPath(a);
    };
    // Must use the same mapping as the curve's x: 3 + 112 * 0.22 puts the low corner 27.64 units
    // from the box's left edge.
    arrow(box.getX() + 3.0f + (w - 6.0f) * lowCorner);
    arrow(box.getX() + 3.0f + (w - 6.0f) * highCorner);
}

// The unit's data plate: what each control covers, set as two columns.
void drawSpecifications(juce::Graphics& g, juce::Point<float> topLeft)
{
    // Plain text, not derived from the label arrays in PanelLayout.h, so a change to the switch
    // positions has to be repeated here.
    const std::pair<const char*, const char*> rows[] = {
        {"LOW CUT", "OFF, 50 TO 2000 CPS"}, {"HIGH CUT", "1.5 TO 15 KCS, OFF"},
        {"IMPEDANCE", "500 OR 600 OHMS"},   {"FILTER", "PASSIVE LC LADDER"},
        {"LATENCY", "16 SAMPLES"},
    };
    const auto headingFont = fonts().title(8.0f).withExtraKerningFactor(0.18f);
    const auto valueFont = fonts().legend(9.0f).withExtraKerningFactor(0.06f);
    // topLeft.y is the baseline of the first row, not the top of its letters. Starting at 78, the
    // five rows fall at 78, 100, 122, 144 and 166.
    float baseline = topLeft.y;
    for (const auto& [heading, value] : rows)
    {
        auto place = [&](const char* text, const juce::Font& font, float x, juce::Colour colour)
        {
            // Laid out from a left edge and baseline, because both columns are left-aligned,
            // unlike the centred legends elsewhere.
            juce::GlyphArrangement glyphs;
            glyphs.addLineOfText(font, text, x, baseline);
            juce::Path outline;
            glyphs.createPath(outline);
            drawLegend(g, outline, colour);
        };
        place(heading, headingFont, topLeft.x, Palette::legendDim);
        place(value, valueFont, topLeft.x + 96.0f, Palette::legend);
        baseline += 22.0f;
    }
}

} // namespace

// Every size and offset is a multiple of radius, so the mark keeps its proportions at any size.
void drawMakerMark(juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour ink)
{
    g.setColour(ink);
    const auto ring = juce::Rectangle<float>(radius * 2.0f, radius * 2.0f).withCentre(centre);
    // The stroke straddles its line: 0.95 plus half of 0.09 ends at 0.995 of the radius, so the
    // ring stays within the requested size.
    g.drawEllipse(ring.reduced(radius * 0.05f), radius * 0.09f);
    g.drawEllipse(ring.reduced(radius * 0.2f), radius * 0.035f);

    // A single sine period runs through the monogram: the maker's sign for "audio".
    juce::Path wave;
    const float span = radius * 0.6f;
    for (int i = 0; i <= 60; ++i)
    {
        const float t = (float)i / 60.0f;
        // Subtracting the sine makes the wave rise first, as y grows downwards. Its ends lie about
        // 0.73 of the radius from the centre, just inside the inner ring at 0.8, so a wider span
        // would run into it.
        const juce::Point<float> p{centre.x - span + 2.0f * span * t,
                                   centre.y + radius * 0.42f -
                                       radius * 0.1f * std::sin(t * juce::MathConstants<float>::twoPi)};
        if (i == 0)
            wave.startNewSubPath(p);
        else
            wave.lineTo(p);
    }
    g.strokePath(wave, juce::PathStrokeType(radius * 0.06f, juce::PathStrokeType::curved,
                                            juce::PathStrokeType::rounded));
    g.fillPath(textOutline("PA", fonts().wordmark(radius * 0.95f).withExtraKerningFactor(-0.04f),
                           centre + juce::Point<float>(0.0f, -radius * 0.1f)));
}

// Prints only what stays still: the knobs themselves come from the filmstrips, and here they get
// just their recess, ticks and labels.
juce::Image drawBackground()
{
    auto picture = drawFace(2024);
    juce::Graphics g(picture);
    drawInEditorUnits(g);

    drawSeparators(g);
    drawBadge(g);
    drawPowerSection(g);

    drawSectionTitle(g, "LOW CUT", lowCutKnob.centre.x);
    drawKnobScale(g, lowCutKnob, lowCutLabels, 9.5f);
    drawLegendBelow(g, "CPS", lowCutKnob.centre.x);

    drawResponseDiagram(g, {0.5f * (lowCutKnob.centre.x + hiCutKnob.centre.x), 114.0f});

    drawSectionTitle(g, "HIGH CUT", hiCutKnob.centre.x);
    // Both cut knobs have the same number of positions, so swapping their label arrays would
    // compile and also pass the assertion in drawKnobScale.
    drawKnobScale(g, hiCutKnob, hiCutLabels, 9.5f);
    drawLegendBelow(g, "KCS", hiCutKnob.centre.x);

    drawSectionTitle(g, "IMPEDANCE", loadKnob.centre.x);
    drawKnobScale(g, loadKnob, loadLabels, 9.5f);
    drawLegendBelow(g, "OHMS", loadKnob.centre.x);

    // Centres the name between the last separator and the plate's real right edge.
    const float nameX = 0.5f * (1108.0f + face.getRight());
    drawWordmark(g, {nameX, 108.0f}, 38.0f);
    drawLegend(
        g, textOutline("PASSIVE FILTER", fonts().title(7.5f).withExtraKerningFactor(0.3f), {nameX, 137.0f}),
        Palette::legendDim);
    return picture;
}

// Uses a different seed from the front panel, so the grain differs, but the badge and the line
// beside it are drawn in the same place. The version text is not painted in; its spot is
// versionLabelOrigin, which new marks should leave free.
juce::Image drawAboutPicture()
{
    auto picture = drawFace(2025);
    juce::Graphics g(picture);
    drawInEditorUnits(g);

    drawBadge(g);
    drawEngravedLine(g, {168.0f, 20.0f, 168.0f, face.getBottom() - 20.0f}, 0.8f);

    const float cx = 540.0f;
    drawWordmark(g, {cx, 82.0f}, 72.0f);
    drawLegend(g,
               textOutline("PASSIVE FILTER", fonts().title(11.0f).withExtraKerningFactor(0.4f), {cx, 128.0f}),
               Palette::legendDim);
    drawEngravedLine(g, {cx - 150.0f, 146.0f, cx + 150.0f, 146.0f}, 0.8f);
    drawLegend(g, textOutline("Pellmar Audio", fonts().text(17.0f), {cx, 168.0f}), Palette::legend);
    drawLegend(g,
               textOutline("VST is a registered trademark of Steinberg Media Technologies GmbH",
                           fonts().text(8.0f), {cx, 198.0f}),
               Palette::legendDim);

    drawEngravedLine(g, {900.0f, 60.0f, 900.0f, 180.0f}, 0.8f);
    drawSpecifications(g, {930.0f, 78.0f});

    drawLegend(
        g, textOutline("Click anywhere to return", fonts().text(8.0f), {face.getRight() - 100.0f, 212.0f}),
        Palette::legendDim.withAlpha(0.8f));
    return picture;
}

} // namespace PMA::Artwork
