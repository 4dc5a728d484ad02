#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// Where everything sits on the Kolbrin front panel, in the editor's unscaled coordinates
// (1280 x 237 picture area). Every picture is drawn at twice that size so it stays sharp on
// high-density screens; the editor draws the filmstrips at half their pixel size.
namespace PMA::Artwork
{

constexpr float pixelScale = 2.0f;

constexpr int panelPixelWidth = 2560;
constexpr int panelPixelHeight = 475;
constexpr float panelWidth = 1280.0f;
constexpr float panelHeight = 237.0f;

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

constexpr StepScale stepKnobScale{11, degrees(-135.0f), degrees(135.0f)};
constexpr StepScale loadKnobScale{2, degrees(-45.0f), degrees(45.0f)};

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

constexpr KnobGeometry stepKnobGeometry{120.0f, 44.0f, 49.0f, 52.5f, 58.5f, 3.5f};
constexpr KnobGeometry loadKnobGeometry{100.0f, 36.0f, 40.5f, 43.5f, 49.0f, 3.0f};

struct KnobPlacement
{
    juce::Point<float> centre;
    const KnobGeometry& geometry;
    const StepScale& scale;
};

inline const KnobPlacement lowCutKnob{{456.0f, 120.0f}, stepKnobGeometry, stepKnobScale};
inline const KnobPlacement hiCutKnob{{819.0f, 120.0f}, stepKnobGeometry, stepKnobScale};
inline const KnobPlacement loadKnob{{1024.0f, 126.0f}, loadKnobGeometry, loadKnobScale};

inline const std::array<const char*, 11> lowCutLabels{"OFF", "50",  "80",   "100",  "150", "250",
                                                      "500", "750", "1000", "1500", "2000"};
inline const std::array<const char*, 11> hiCutLabels{"1.5", "2",  "3",  "4",  "5",  "6",
                                                     "8",   "10", "12", "15", "OFF"};
inline const std::array<const char*, 2> loadLabels{"500", "600"};

// The power switch is placed by its top-left corner; its frame is square.
inline const juce::Rectangle<float> powerSwitchBounds{214.0f, 88.0f, 80.0f, 80.0f};
// Inside the switch frame: the toggle lever on the left, the pilot lamp on the right.
inline const juce::Point<float> switchLeverPivot{28.0f, 40.0f};
inline const juce::Point<float> switchLampCentre{61.0f, 40.0f};

// The click area that opens the About panel; the maker's badge is drawn inside it.
inline const juce::Rectangle<float> aboutHotspot{17.0f, 63.0f, 110.0f, 114.0f};
// Top-left corner of the version text on the About picture.
inline const juce::Point<float> versionLabelOrigin{1140.0f, 15.0f};

constexpr float titleBaselineY = 27.0f;
constexpr float legendCentreY = 190.0f;

// Bottom bar of the editor (below the picture area) and its two buttons.
constexpr float bottomBarHeight = 29.0f;
inline const juce::Rectangle<float> bannerButtonBounds{2.0f, 239.0f, 171.0f, 27.0f};
inline const juce::Rectangle<float> settingsButtonBounds{1234.0f, 238.0f, 23.0f, 27.0f};

} // namespace PMA::Artwork
