#pragma once

#include "KolbrinParameterTable.h"
#include "PanelGeometry.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// Where everything sits on the Kolbrin front panel, in the editor's unscaled coordinates
// (1280 x 237 picture area). Every picture is drawn at twice that size so it stays sharp on
// high-density screens; the editor draws the filmstrips at half their pixel size.
namespace PMA::Artwork
{

constexpr float pixelScale = 2.0f;

constexpr int panelPixelWidth = PanelGeometry::backgroundPixelWidth;
constexpr int panelPixelHeight = PanelGeometry::backgroundPixelHeight;
constexpr float panelWidth = (float)PanelGeometry::editorWidth;
constexpr float panelHeight = (float)PanelGeometry::pictureHeight;
constexpr float editorHeight = (float)PanelGeometry::editorHeight;

// The editor shows a full picture scaled to fit its 1280 x 237 picture area with the proportions
// kept (JUCE's centred placement), which is a touch under half size and leaves a sliver at each
// side. The panel pictures are drawn through the inverse of that fit, so every printed mark
// lands exactly where the editor puts the controls.
inline juce::AffineTransform pictureToEditor()
{
    return juce::RectanglePlacement(juce::RectanglePlacement::centred)
        .getTransformToFit({0.0f, 0.0f, (float)panelPixelWidth, (float)panelPixelHeight},
                           {0.0f, 0.0f, panelWidth, panelHeight});
}

inline juce::AffineTransform editorToPicture()
{
    return pictureToEditor().inverted();
}

// The part of the editor's picture area that a full picture covers.
inline juce::Rectangle<float> pictureArea()
{
    return juce::Rectangle<float>(0.0f, 0.0f, (float)panelPixelWidth, (float)panelPixelHeight)
        .transformedBy(pictureToEditor());
}

// One stepped control: its positions are spread evenly from startAngle to endAngle (radians,
// clockwise from twelve o'clock). The knob frames and the printed scale both ask this for the
// angle of position k, so a frame's pointer always lands on its own label.
struct StepScale
{
    int numPositions;
    float startAngle;
    float endAngle;

    float angleFor(int position) const
    {
        if (numPositions < 2)
            return startAngle;
        return startAngle + (endAngle - startAngle) * (float)position / (float)(numPositions - 1);
    }
};

constexpr float degrees(float d)
{
    return d * juce::MathConstants<float>::pi / 180.0f;
}

constexpr StepScale stepKnobScale{KolbrinParameters::numPositions(KolbrinParameters::lowCut),
                                  degrees(-135.0f), degrees(135.0f)};
constexpr StepScale loadKnobScale{KolbrinParameters::numPositions(KolbrinParameters::impedance),
                                  degrees(-45.0f), degrees(45.0f)};
static_assert(KolbrinParameters::numPositions(KolbrinParameters::hiCut) == stepKnobScale.numPositions,
              "both cut knobs share one filmstrip");

// Geometry of a knob relative to its centre, in editor units.
struct KnobGeometry
{
    float frameSize;    // side of one filmstrip frame
    float bodyRadius;   // outer edge of the knob's skirt
    float recessRadius; // shallow ring pressed into the panel around the knob
    float tickInner;    // scale ticks on the panel
    float tickOuter;
    float labelGap; // space between a tick's end and its label
};

constexpr KnobGeometry stepKnobGeometry{
    (float)PanelGeometry::lowCutKnob.size, 44.0f, 49.0f, 52.5f, 58.5f, 3.5f};
constexpr KnobGeometry loadKnobGeometry{
    (float)PanelGeometry::loadKnob.size, 36.0f, 40.5f, 43.5f, 49.0f, 3.0f};
static_assert(PanelGeometry::hiCutKnob.size == PanelGeometry::lowCutKnob.size,
              "both cut knobs share one filmstrip");

struct KnobPlacement
{
    juce::Point<float> centre;
    const KnobGeometry& geometry;
    const StepScale& scale;
};

inline juce::Point<float> centreOf(const PanelGeometry::KnobPlace& knob)
{
    return {(float)knob.centreX, (float)knob.centreY};
}

inline const KnobPlacement lowCutKnob{centreOf(PanelGeometry::lowCutKnob), stepKnobGeometry, stepKnobScale};
inline const KnobPlacement hiCutKnob{centreOf(PanelGeometry::hiCutKnob), stepKnobGeometry, stepKnobScale};
inline const KnobPlacement loadKnob{centreOf(PanelGeometry::loadKnob), loadKnobGeometry, loadKnobScale};

// The printed scales: one label per switch position, in position order.
inline const std::array<const char*, KolbrinParameters::numPositions(KolbrinParameters::lowCut)> lowCutLabels{
    "OFF", "50", "80", "100", "150", "250", "500", "750", "1000", "1500", "2000"};
inline const std::array<const char*, KolbrinParameters::numPositions(KolbrinParameters::hiCut)> hiCutLabels{
    "1.5", "2", "3", "4", "5", "6", "8", "10", "12", "15", "OFF"};
inline const std::array<const char*, KolbrinParameters::numPositions(KolbrinParameters::impedance)>
    loadLabels{"500", "600"};

// The power switch is placed by its top-left corner; its frame is square.
inline const auto powerSwitchBounds =
    PanelGeometry::toRectangle<juce::Rectangle<float>>(PanelGeometry::powerSwitch);
// Inside the switch frame: the toggle lever on the left, the pilot lamp on the right.
inline const juce::Point<float> switchLeverPivot{28.0f, 40.0f};
inline const juce::Point<float> switchLampCentre{61.0f, 40.0f};

// The click area that opens the About panel; the maker's badge is drawn inside it.
inline const auto aboutHotspot =
    PanelGeometry::toRectangle<juce::Rectangle<float>>(PanelGeometry::aboutHotspot);
// Top-left corner of the version text on the About picture.
inline const juce::Point<float> versionLabelOrigin{
    (float)PanelGeometry::versionLabelX(PanelGeometry::editorWidth), (float)PanelGeometry::versionLabelY};

constexpr float titleBaselineY = 27.0f;
constexpr float legendCentreY = 190.0f;

// Bottom bar of the editor (below the picture area) and its two buttons.
constexpr float bottomBarHeight = (float)PanelGeometry::bottomBarHeight;
inline const auto bannerButtonBounds = PanelGeometry::toRectangle<juce::Rectangle<float>>(
    PanelGeometry::bannerButton(PanelGeometry::editorWidth, PanelGeometry::editorHeight));
inline const auto settingsButtonBounds = PanelGeometry::toRectangle<juce::Rectangle<float>>(
    PanelGeometry::settingsButton(PanelGeometry::editorWidth, PanelGeometry::editorHeight));

} // namespace PMA::Artwork
