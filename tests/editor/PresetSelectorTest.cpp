/*
 * Checks the combo box that offers the factory presets: what it lists, and how a choice reaches
 * the processor's current program. The influence runs one way, from box to processor. A program
 * change made elsewhere leaves the box without a selection, even in a newly opened editor.
 */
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
