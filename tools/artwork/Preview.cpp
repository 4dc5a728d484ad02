/*
 * Loads the finished pictures from the resource folder and layers them into PNG files that show
 * the editor as its user would see it. writePreviews reads the pictures once and shares them
 * between all composites. A ControlState supplies the frame numbers, drawFrame cuts those frames
 * out of their strips, and the result goes to writePng. The knob sheet reuses composeEditor for
 * each of its cells, so a change there shows up in that sheet too. The pictures must already be in
 * the resource folder when this runs.
 */
#include "Preview.h"

#include "PanelLayout.h"
#include "PanelPainting.h"

#include <cstdio>

namespace PMA::Artwork
{

namespace
{

// The pictures as written, read back from the resource folder.
struct Pictures
{
    explicit Pictures(const juce::File& resources)
        : background(load(resources, "product/Background.png")), about(load(resources, "product/About.png")),
          stepKnob(load(resources, "product/StepKnob.png")),
          loadKnobStrip(load(resources, "product/KnobLoad.png")),
          powerSwitch(load(resources, "product/Switch.png")), banner(load(resources, "shared/banner.png")),
          settings(load(resources, "shared/settings.png"))
    {
    }

    static juce::Image load(const juce::File& resources, const char* path)
    {
        return juce::ImageFileFormat::loadFrom(resources.getChildFile(path));
    }

    juce::Image background, about, stepKnob, loadKnobStrip, powerSwitch, banner, settings;
};

// The three int members are zero-based frame numbers in the knob strips, not parameter values. It
// is an aggregate, so the braced lists in writePreviews rely on this order: power, low cut, high
// cut, load.
struct ControlState
{
    bool powerOn;
    int lowCut;
    int hiCut;
    int load;
};

// How a fresh instance shows its controls.
constexpr ControlState defaultControls{KolbrinParameters::defaultPosition(KolbrinParameters::pow) == 1,
                                       KolbrinParameters::defaultPosition(KolbrinParameters::lowCut),
                                       KolbrinParameters::defaultPosition(KolbrinParameters::hiCut),
                                       KolbrinParameters::defaultPosition(KolbrinParameters::impedance)};

// Frames are stacked from top to bottom with equal heights, so numFrames must match the strip.
// With 2 frames in a strip 200 pixels high, frame 1 starts at row 100. stretchToFit fills the
// whole target, even if its proportions differ from those of the frame.
void drawFrame(juce::Graphics& g, const juce::Image& strip, int numFrames, int frame,
               juce::Rectangle<float> target)
{
    const int frameHeight = strip.getHeight() / numFrames;
    g.drawImage(strip.getClippedImage({0, frame * frameHeight, strip.getWidth(), frameHeight}), target,
                juce::RectanglePlacement::stretchToFit);
}

// The low cut and high cut knobs use the same strip, so only this rectangle tells them apart on
// the panel.
juce::Rectangle<float> knobBounds(const KnobPlacement& knob)
{
    const float size = knob.geometry.frameSize;
    return juce::Rectangle<float>(size, size).withCentre(knob.centre);
}

// The picture area scales a full picture to fit while keeping its proportions, as the editor does.
void drawFullPicture(juce::Graphics& g, const juce::Image& picture)
{
    g.drawImage(picture, {0.0f, 0.0f, panelWidth, panelHeight}, juce::RectanglePlacement::centred);
}

// Both strips hold two frames, and the previews show frame 0 of each.
void drawBottomBar(juce::Graphics& g, const Pictures& pictures)
{
    drawFrame(g, pictures.banner, 2, 0, bannerButtonBounds);
    drawFrame(g, pictures.settings, 2, 0, settingsButtonBounds);
}

// The scale sets both the pixel size and the transform, so the drawing below stays in editor units
// at any scale. The order matters: the background would cover controls drawn before it.
juce::Image composeEditor(const Pictures& pictures, const ControlState& state, float scale = pixelScale)
{
    auto image =
        makePicture(juce::roundToInt(panelWidth * scale), juce::roundToInt(editorHeight * scale), false);
    juce::Graphics g(image);
    g.addTransform(juce::AffineTransform::scale(scale));
    // The panel picture is fitted into panelHeight while this image is editorHeight tall, so the
    // fill gives a defined colour to whatever the pictures leave uncovered.
    g.fillAll(juce::Colours::black);
    drawFullPicture(g, pictures.background);
    // Frame 0 is the switch in its on position, the order in which drawPowerSwitchStrip paints
    // them.
    drawFrame(g, pictures.powerSwitch, 2, state.powerOn ? 0 : 1, powerSwitchBounds);
    drawFrame(g, pictures.stepKnob, stepKnobScale.numPositions, state.lowCut, knobBounds(lowCutKnob));
    drawFrame(g, pictures.stepKnob, stepKnobScale.numPositions, state.hiCut, knobBounds(hiCutKnob));
    drawFrame(g, pictures.loadKnobStrip, loadKnobScale.numPositions, state.load, knobBounds(loadKnob));
    drawBottomBar(g, pictures);
    return image;
}

juce::Image composeAbout(const Pictures& pictures, juce::Typeface::Ptr versionFont)
{
    auto image = makePicture(panelPixelWidth, juce::roundToInt(editorHeight * pixelScale), false);
    juce::Graphics g(image);
    scaleToEditorUnits(g);
    g.fillAll(juce::Colours::black);
    drawFullPicture(g, pictures.about);
    drawBottomBar(g, pictures);

    if (versionFont != nullptr)
    {
        // The label box is as wide as the text at height 16 but draws it at height 14, with the
        // label's usual 5-unit inner margin, in white.
        const juce::String text = "VERSION 3.0.0 BUILD 332";
        // Measuring at 16 but drawing at 14 leaves room for the margins. Text that measures 150.2
        // gives a width of 151 and an inner width of 141, while at height 14 it needs only about
        // 131.4.
        const juce::Font measure = juce::Font(versionFont).withHeight(16.0f);
        const float width = std::ceil(measure.getStringWidthFloat(text));
        const juce::Rectangle<float> label{versionLabelOrigin.x, versionLabelOrigin.y, width, 14.0f};
        g.setColour(juce::Colours::white);
        g.setFont(juce::Font(versionFont).withHeight(14.0f));
        g.drawText(text, label.reduced(5.0f, 1.0f), juce::Justification::centredLeft, false);
        std::printf("version label: %.0f x 14 at (%.0f, %.0f), right edge %.0f\n", width, label.getX(),
                    label.getY(), label.getRight());
    }
    return image;
}

// Every position of every knob, cut out of full editor composites, side by side.
juce::Image composeKnobSheet(const Pictures& pictures)
{
    constexpr int columns = 6;
    constexpr int cutSize = 380; // picture pixels around the knob centre
    constexpr int cell = 250;    // shrunk to this in the sheet
    struct Cut
    {
        // Points at one of the three named placements, because the loop below recognises the knob
        // by its address.
        const KnobPlacement* knob;
        int frame;
    };
    juce::Array<Cut> cuts;
    for (const auto* knob : {&lowCutKnob, &hiCutKnob, &loadKnob})
        for (int k = 0; k < knob->scale.numPositions; ++k)
            cuts.add({knob, k});

    // Rounds up so that a partly filled last row still gets space: 13 cuts give (13 + 5) / 6 = 3
    // rows.
    const int rows = (cuts.size() + columns - 1) / columns;
    juce::Image sheet(juce::Image::RGB, columns * cell, rows * cell, true);
    juce::Graphics sg(sheet);
    for (int i = 0; i < cuts.size(); ++i)
    {
        const auto& cut = cuts.getReference(i);
        // Starting from the defaults for each cell means that just one knob differs from a fresh
        // instance.
        ControlState state = defaultControls;
        if (cut.knob == &lowCutKnob)
            state.lowCut = cut.frame;
        else if (cut.knob == &hiCutKnob)
            state.hiCut = cut.frame;
        else
            state.load = cut.frame;
        const auto editor = composeEditor(pictures, state);
        const auto centre = (cut.knob->centre * pixelScale).toInt();
        // The cut has to lie inside the composite. getClippedImage trims an area that crosses the
        // edge, and drawImage would then stretch the smaller piece over the whole cell.
        const auto area = juce::Rectangle<int>(cutSize, cutSize).withCentre(centre);
        // Cells fill row by row: cut 8 goes to column 2 of row 1, at (500, 250).
        sg.drawImage(editor.getClippedImage(area),
                     juce::Rectangle<float>((float)cell, (float)cell)
                         .withPosition((float)((i % columns) * cell), (float)((i / columns) * cell)));
    }
    return sheet;
}

bool writePng(const juce::Image& image, const juce::File& file)
{
    // FileOutputStream appends to an existing file, so without the deletion a second run would add
    // its PNG data after the old picture.
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream(image, out);
}

} // namespace

void writePreviews(const juce::File& folder, const juce::File& resources, juce::Typeface::Ptr versionFont)
{
    folder.createDirectory();
    const Pictures pictures(resources);
    writePng(composeEditor(pictures, defaultControls), folder.getChildFile("editor-defaults.png"));
    writePng(composeEditor(pictures, {false, 4, 3, 1}), folder.getChildFile("editor-turned.png"));
    // What most hosts show: the pictures scaled down to half on a standard-density screen.
    writePng(composeEditor(pictures, {true, 2, 7, 1}, 1.0f), folder.getChildFile("editor-1x.png"));
    writePng(composeAbout(pictures, versionFont), folder.getChildFile("about.png"));
    writePng(composeKnobSheet(pictures), folder.getChildFile("knob-positions.png"));
}

} // namespace PMA::Artwork
