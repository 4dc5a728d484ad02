#include "EditorFixture.h"

using namespace EditorTesting;

class PresetSelector : public EditorTest
{
protected:
    juce::ComboBox& box() { return editor->presetManager.comboBox; }
};

TEST_F(PresetSelector, ListsTheFactoryPresets)
{
    const char* names[] = {"Default", "RemoveRumble", "Warmth", "Telephone"};
    ASSERT_EQ(box().getNumItems(), 4);
    for (int position = 0; position < 4; ++position)
    {
        // Item IDs start at 1 because JUCE reserves 0 for "nothing selected".
        EXPECT_EQ(box().getItemId(position), position + 1);
        EXPECT_EQ(box().getItemText(position), names[position]);
    }
    EXPECT_EQ(box().getTextWhenNothingSelected(), "No preset Selected");
    EXPECT_EQ(box().getSelectedItemIndex(), -1);
    EXPECT_EQ(box().getText(), "");
    EXPECT_EQ(editor->presetManager.getNumChildComponents(), 1);
}

TEST_F(PresetSelector, ChoosingAPresetMakesItTheCurrentProgram)
{
    runOneBlock();
    // The synchronous notification applies the choice before the next line runs. ID 3 is position
    // 2, hence program 2.
    box().setSelectedId(3, juce::sendNotificationSync); // "Warmth"
    EXPECT_EQ(processor.getCurrentProgram(), 2);
    EXPECT_EQ(raw("HiCut"), 8.0f);
    EXPECT_EQ(knob(1).getValue(), 8.0);
}

TEST_F(PresetSelector, DoesNotFollowProgramChanges)
{
    runOneBlock();
    processor.setCurrentProgram(3);
    EXPECT_EQ(box().getSelectedItemIndex(), -1);

    closeEditor();
    openEditor();
    EXPECT_EQ(box().getSelectedItemIndex(), -1);
    EXPECT_EQ(box().getTextWhenNothingSelected(), "No preset Selected");
}

TEST_F(PresetSelector, NamelessPresetsGetNoEntry)
{
    closeEditor();
    // Blanking "RemoveRumble" leaves Default, Warmth and Telephone, so Warmth moves to position 1
    // while its preset number is still 2.
    processor.presets[1].name = {};
    openEditor();
    ASSERT_EQ(box().getNumItems(), 3);
    EXPECT_EQ(box().getItemText(1), "Warmth");

    runOneBlock();
    box().setSelectedItemIndex(1, juce::sendNotificationSync);
    EXPECT_EQ(processor.getCurrentProgram(), 1) << "the position, not the preset's number, is asked for";
}

TEST_F(PresetSelector, EveryNameShowsWhole)
{
    // The text the box draws sits in its label, inside the label's border; the hint text when
    // nothing is selected is drawn in the same place with the same font. JUCE lays text out in
    // the editor's unscaled units, so what fits here fits at every window size.
    auto* label = dynamic_cast<juce::Label*>(box().getChildComponent(0));
    ASSERT_NE(label, nullptr);
    const auto area = label->getBorderSize().subtractedFrom(label->getBounds());
    const auto font = label->getFont();
    EXPECT_LE(font.getHeight(), (float)area.getHeight());
    EXPECT_LE(area.getRight(), box().getWidth() - PMA::PresetSelectorLook::arrowWidth)
        << "text under the arrow";

    juce::StringArray texts{box().getTextWhenNothingSelected()};
    for (int position = 0; position < box().getNumItems(); ++position)
        texts.add(box().getItemText(position));

    for (const auto& text : texts)
    {
        EXPECT_LE(font.getStringWidthFloat(text), (float)area.getWidth()) << text;

        // What is actually laid out: every character, none squeezed away into an ellipsis.
        juce::GlyphArrangement laidOut;
        laidOut.addFittedText(font, text, (float)area.getX(), (float)area.getY(), (float)area.getWidth(),
                              (float)area.getHeight(), label->getJustificationType(), 1,
                              label->getMinimumHorizontalScale());
        juce::String shown;
        for (int i = 0; i < laidOut.getNumGlyphs(); ++i)
            shown << juce::String::charToString(laidOut.getGlyph(i).getCharacter());
        EXPECT_EQ(shown, text);
    }
}
