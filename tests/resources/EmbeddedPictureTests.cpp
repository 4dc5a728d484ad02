/*
 * Decodes the pictures and the typeface built into the program from memory and holds them to fixed
 * expectations. The picture tests walk a table of cases, put the current name into the failure
 * trace and pass its bytes through one shared decoder. The first compares whole-picture sizes, the
 * second samples alpha at the corners and centre of each filmstrip frame, and the last builds a
 * typeface straight from the font bytes.
 */
#include <ProductBinaryData.h>
#include <SharedBinaryData.h>

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

namespace
{

juce::Image decode(const char* data, int size)
{
    // JUCE picks the format from the bytes themselves, not from a name, and returns an invalid
    // image when no format can read them.
    return juce::ImageFileFormat::loadFrom(data, (size_t)size);
}

TEST(EmbeddedPictures, EachDecodesToTheSizeTheEditorCutsItBy)
{
    struct Case
    {
        const char* name;
        const char* data;
        int size;
        int width;
        int height;
    };
    const Case cases[] = {
        {"About_png", ProductBinaryData::About_png, ProductBinaryData::About_pngSize, 2560, 475},
        {"Background_png", ProductBinaryData::Background_png, ProductBinaryData::Background_pngSize, 2560,
         475},
        {"StepKnob_png", ProductBinaryData::StepKnob_png, ProductBinaryData::StepKnob_pngSize, 240, 2640},
        {"KnobLoad_png", ProductBinaryData::KnobLoad_png, ProductBinaryData::KnobLoad_pngSize, 200, 400},
        {"Switch_png", ProductBinaryData::Switch_png, ProductBinaryData::Switch_pngSize, 160, 320},
        {"banner_png", SharedBinaryData::banner_png, SharedBinaryData::banner_pngSize, 342, 108},
        {"settings_png", SharedBinaryData::settings_png, SharedBinaryData::settings_pngSize, 46, 108},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto image = decode(c.data, c.size);
        // A failed decode ends the whole test, so later cases do not run, while a wrong width or
        // height is recorded and the loop goes on.
        ASSERT_TRUE(image.isValid());
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
    }
}

// The knob and switch frames are laid over the panel, which prints the scales around them: a
// frame must leave its corners clear or it would hide the labels next to it.
TEST(EmbeddedPictures, FilmstripFramesAreClearOutsideTheControl)
{
    struct Case
    {
        const char* name;
        const char* data;
        int size;
        int frames;
    };
    const Case cases[] = {
        {"StepKnob_png", ProductBinaryData::StepKnob_png, ProductBinaryData::StepKnob_pngSize, 11},
        {"KnobLoad_png", ProductBinaryData::KnobLoad_png, ProductBinaryData::KnobLoad_pngSize, 2},
        {"Switch_png", ProductBinaryData::Switch_png, ProductBinaryData::Switch_pngSize, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto image = decode(c.data, c.size);
        ASSERT_TRUE(image.hasAlphaChannel());
        const int w = image.getWidth();
        // Frames are stacked top to bottom: 2640 rows in 11 frames give 240 rows each, so frame 3
        // starts at row 720.
        const int h = image.getHeight() / c.frames;
        for (int frame = 0; frame < c.frames; ++frame)
        {
            const int top = frame * h;
            // The last row of a frame is top + h - 1. With 240 rows, frame 0 ends at row 239, and
            // row 240 already belongs to frame 1.
            for (auto corner : {juce::Point<int>(0, top), juce::Point<int>(w - 1, top),
                                juce::Point<int>(0, top + h - 1), juce::Point<int>(w - 1, top + h - 1)})
                EXPECT_EQ(image.getPixelAt(corner.x, corner.y).getAlpha(), 0) << "frame " << frame;
            // ...while the control itself, in the middle, is solid.
            EXPECT_EQ(image.getPixelAt(w / 2, top + h / 2).getAlpha(), 255) << "frame " << frame;
        }
    }
}

TEST(EmbeddedPictures, VersionLabelTypefaceLoadsAsSourceSansPro)
{
    auto typeface = juce::Typeface::createSystemTypefaceFor(
        SharedBinaryData::source_sans_pro_otf, (size_t)SharedBinaryData::source_sans_pro_otfSize);
    // The checks below dereference the pointer, so a null typeface has to end the test here.
    ASSERT_NE(typeface, nullptr);
    EXPECT_EQ(typeface->getName(), "Source Sans Pro");
#if !JUCE_WINDOWS
    // JUCE 7's GDI typefaces made from memory (MinGW builds have no DirectWrite) carry no style.
    EXPECT_EQ(typeface->getStyle(), "Regular");
#endif
}

} // namespace
