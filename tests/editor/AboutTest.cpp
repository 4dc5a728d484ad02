/*
 * Tests the About panel's version label, its layout, the clicks that raise and lower it, and what
 * is finally drawn. Stacking is read from the editor's child order, where the first child lies at
 * the back and the last in front. The click test needs the editor in a window, while the picture
 * test works on snapshots and compares them with separately decoded resources.
 */
#include "EditorFixture.h"
#include "Filmstrip.h"
#include "ProductBinaryData.h"
#include "SharedBinaryData.h"

#include <cmath>

using namespace EditorTesting;

class AboutPanel : public EditorTest
{
protected:
    bool aboutIsInFront()
    {
        return editor->getChildComponent(editor->getNumChildComponents() - 1) == &editor->about;
    }
    bool aboutIsAtTheBack() { return editor->getChildComponent(0) == &editor->about; }
};

TEST_F(AboutPanel, VersionLabel)
{
    const auto& label = editor->about.versionLabel;
    EXPECT_EQ(label.getText(), "VERSION 3.0.0 BUILD 332");
    EXPECT_EQ(label.getFont().getHeight(), 14.0f);
    EXPECT_EQ(label.getFont().getTypefaceName(), "Source Sans Pro");
    EXPECT_EQ(label.getPosition(), juce::Point<int>(1140, 15));
    EXPECT_EQ(label.getHeight(), 14);

    // Measured at 16 pixels, shown at 14: the box is a little wider than the text.
    juce::Font measuring(juce::Typeface::createSystemTypefaceFor(SharedBinaryData::source_sans_pro_otf,
                                                                 SharedBinaryData::source_sans_pro_otfSize));
    measuring.setHeight(16.0f);
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(measuring, label.getText(), 0.0f, 0.0f);
    // A count of -1 takes in the glyphs up to the end of the line, and true includes white space.
    const float width = glyphs.getBoundingBox(0, -1, true).getWidth();
    EXPECT_EQ(label.getWidth(), (int)std::ceil(width));
    // Guards against a measurement that fails in both places and makes the widths agree at nearly
    // nothing.
    EXPECT_GT(label.getWidth(), 100);
}

TEST_F(AboutPanel, ResizingPutsTheLabelBackAtTheRightEdge)
{
    auto& about = editor->about;
    const int labelWidth = about.versionLabel.getWidth();
    // At a width of 1000 the label must end at 885, which is 115 from the right edge, with its
    // measured width unchanged.
    about.setSize(1000, 300);
    EXPECT_EQ(about.versionLabel.getBounds(),
              juce::Rectangle<int>(1000 - labelWidth - 115, 115, labelWidth, 14));
    EXPECT_EQ(about.aboutBackground.getBounds(), juce::Rectangle<int>(0, 0, 1000, 300));
}

TEST_F(AboutPanel, HotspotBringsItForwardAndAReleaseOnThePictureSendsItBack)
{
    auto mouse = showOnDesktop();
    ASSERT_TRUE(aboutIsAtTheBack());

    mouse.click({70, 120}); // the hotspot
    EXPECT_TRUE(aboutIsInFront());

    // The label takes its own clicks; the panel listens only to its picture.
    mouse.click(editor->about.versionLabel.getBounds().getCentre());
    EXPECT_TRUE(aboutIsInFront());

    // The panel now covers the hotspot, so the same spot sends it back.
    mouse.click({70, 120}, juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE(aboutIsAtTheBack());
    // The call returns whether a menu was open, so it checks and cleans up at once.
    EXPECT_FALSE(juce::PopupMenu::dismissAllActiveMenus()) << "a release on the About panel opens no menu";
    mouse.leave();
}

TEST_F(AboutPanel, WhatTheEditorShows)
{
    const auto background = decode(ProductBinaryData::Background_png, ProductBinaryData::Background_pngSize);
    const auto aboutPicture = decode(ProductBinaryData::About_png, ProductBinaryData::About_pngSize);
    auto pictureArea = [this]
    {
        return editor->createComponentSnapshot({0, 0, 1280, 237}, true, 1.0f)
            .convertedToFormat(juce::Image::ARGB);
    };

    // Between the knobs, where no control covers the picture, it shows one picture or the other.
    const auto corner = juce::Rectangle<int>(540, 40, 200, 80);
    // The resources are twice the editor's size: the area at 540, 40 of 200 by 80 lies at 1080, 80
    // in the picture and measures 400 by 160. frameDistance averages each block of two by two
    // pixels into one.
    auto shows = [&](const juce::Image& shown, const juce::Image& picture)
    { return frameDistance(shown.getClippedImage(corner), picture.getClippedImage(corner * 2), 1, 0); };

    const auto behind = pictureArea();
    EXPECT_LT(shows(behind, background), 6.0);
    // The limit alone would also pass if the two pictures looked alike, so the right one must be
    // the closer match too.
    EXPECT_GT(shows(behind, aboutPicture), shows(behind, background));

    // Passing false raises the panel without asking for keyboard focus.
    editor->about.toFront(false);
    const auto inFront = pictureArea();
    EXPECT_LT(shows(inFront, aboutPicture), 6.0);
    EXPECT_GT(shows(inFront, background), shows(inFront, aboutPicture));
}
