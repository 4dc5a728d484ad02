#include "TestEnvironment.h"

#include "PresetExport.h"

using namespace MenuTesting;

namespace
{
// Each line ends in CR LF, the last one too. The toggle shows its state as a number and a word.
const std::string defaultPreset = "Preset for Kolbrin\r\n"
                                  "\r\n"
                                  "LowCut: 0\r\n"
                                  "HiCut: 10\r\n"
                                  "Z: 0\r\n"
                                  "Pow: 1 On\r\n";

juce::File documents()
{
    return juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
}

void answerDialogWith(const juce::String& path)
{
    recordsFolder().getChildFile("zenity.reply").replaceWithText(path + "\n");
}

void cancelDialog()
{
    recordsFolder().getChildFile("zenity.reply").deleteFile();
}

void setParameter(PMA::BaseProcessor& processor, const char* id, int position)
{
    auto* parameter = processor.apvts.getParameter(id);
    // The host interface takes values from 0 to 1, so the position on the control's own scale is
    // converted first. The id has to be one that apvts knows.
    parameter->setValueNotifyingHost(parameter->convertTo0to1(static_cast<float>(position)));
}
} // namespace

class PresetExport : public EditorTest
{
protected:
    // Chooses "Save Preset..." and waits until the dialog has answered and its result has
    // been handled.
    void saveThroughTheDialog()
    {
        // Counting from the current number of launches lets one test save several times.
        const int launches = recordedLines("zenity.log").size();
        menu().handleMenuResult(16);
        // The log line only shows that the dialog has started; its answer comes later.
        ASSERT_TRUE(pumpUntil([&] { return recordedLines("zenity.log").size() == launches + 1; }));
        // JUCE polls the dialog every 100 ms; give it time to see the end and deliver.
        pumpUntil([] { return false; }, 400);
    }
};

TEST_F(PresetExport, DefaultsGiveTheSixLines)
{
    const auto target = documents().getChildFile("default.h");
    answerDialogWith(target.getFullPathName());
    saveThroughTheDialog();
    EXPECT_EQ(readBytes(target), defaultPreset);
}

TEST_F(PresetExport, TheDialogIsTheNativeSaveDialogInTheDocumentsFolder)
{
    // A cancelled dialog is still launched with its full arguments, which is all this test needs.
    cancelDialog();
    saveThroughTheDialog();
    const auto arguments = recordedLines("zenity.log")[0];
    for (const char* expected :
         {"--file-selection", "--save", "--confirm-overwrite", "--title=Save Preset...", "--file-filter=*.h"})
        EXPECT_TRUE(arguments.contains(expected)) << expected << " in " << arguments;
    // JUCE starts the dialog in the documents folder by making it the working folder.
    EXPECT_EQ(recordedLines("zenity.cwd")[0], documents().getFullPathName());
}

TEST_F(PresetExport, LinesShowTheControlsAsTheyStandWhenTheResultArrives)
{
    setParameter(*processor, "LowCut", 5);
    setParameter(*processor, "Pow", 0);
    setParameter(*processor, "Z", 1);
    // The text is read from the editor's controls, so changes still queued for them have to arrive
    // first.
    pumpMessages();
    const auto target = documents().getChildFile("changed.h");
    answerDialogWith(target.getFullPathName());
    saveThroughTheDialog();
    EXPECT_EQ(readBytes(target), "Preset for Kolbrin\r\n"
                                 "\r\n"
                                 "LowCut: 5\r\n"
                                 "HiCut: 10\r\n"
                                 "Z: 1\r\n"
                                 "Pow: 0 Off\r\n");
}

TEST_F(PresetExport, CancellingWritesNothing)
{
    const auto existing = documents().getChildFile("keep.h");
    existing.replaceWithText("mine");
    cancelDialog();
    saveThroughTheDialog();
    // The count of one shows that no other file or folder was created either.
    EXPECT_EQ(documents().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
    EXPECT_EQ(existing.loadFileAsString(), "mine");
}

TEST_F(PresetExport, AnExistingFileIsReplacedWholeAndTwoSavesGiveOneCopy)
{
    const auto target = documents().getChildFile("existing.h");
    // This makes 820 characters against the 61 of a default preset, so a write without truncation
    // would leave a visible tail.
    target.replaceWithText(juce::String::repeatedString("old content that is longer than a preset\n", 20));
    answerDialogWith(target.getFullPathName());
    saveThroughTheDialog();
    EXPECT_EQ(readBytes(target), defaultPreset);
    // Appending would show here as a second copy.
    saveThroughTheDialog();
    EXPECT_EQ(readBytes(target), defaultPreset);
}

TEST_F(PresetExport, TargetsThatCannotBeWrittenGetNothing)
{
    const auto folder = documents().getChildFile("a folder.h");
    folder.createDirectory();
    // Three different obstacles: a folder with the target's name, a place where no file can be
    // created, and a parent folder that does not exist.
    const juce::File targets[] = {folder, juce::File("/proc/self/kolbrin-preset.h"),
                                  documents().getChildFile("missing folder/preset.h")};
    for (const auto& target : targets)
    {
        SCOPED_TRACE(target.getFullPathName());
        answerDialogWith(target.getFullPathName());
        saveThroughTheDialog();
        // existsAsFile is false for a folder, so the check fits the first target as well.
        EXPECT_FALSE(target.existsAsFile());
    }
    EXPECT_TRUE(folder.isDirectory());
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ(countAlertWindows(), 0) << "nothing is reported";
}

TEST_F(PresetExport, AResultAfterTheEditorHasClosedIsDropped)
{
    const auto target = documents().getChildFile("late.h");
    answerDialogWith(target.getFullPathName());
    // With the hold in place the dialog is running but unanswered when the editor goes. It has to
    // be created before the launch and removed only after the reset.
    const auto hold = recordsFolder().getChildFile("zenity.hold");
    hold.create();
    menu().handleMenuResult(16);
    ASSERT_TRUE(pumpUntil([] { return recordedLines("zenity.log").size() == 1; }));

    editor.reset();
    hold.deleteFile();
    // The condition is never true, so this pumps for the full time and lets the late result come
    // in.
    pumpUntil([] { return false; }, 500);
    EXPECT_FALSE(target.exists());
}

TEST_F(PresetExport, SeveralDialogsEachDeliverTheirOwnResult)
{
    const auto hold = recordsFolder().getChildFile("zenity.hold");
    hold.create();
    const auto first = documents().getChildFile("first.h");
    // Both dialogs answer with this one path. The second result then writes the same bytes again,
    // and the file must still hold a single copy.
    answerDialogWith(first.getFullPathName());
    menu().handleMenuResult(16);
    ASSERT_TRUE(pumpUntil([] { return recordedLines("zenity.log").size() == 1; }));
    menu().handleMenuResult(16);
    ASSERT_TRUE(pumpUntil([] { return recordedLines("zenity.log").size() == 2; }));
    hold.deleteFile();
    pumpUntil([] { return false; }, 500);
    EXPECT_EQ(readBytes(first), defaultPreset);
}

TEST_F(PresetExport, TextForOtherKindsOfControls)
{
    // A plain slider that no choice parameter drives, and a choice knob beyond its last choice.
    auto* gain = new juce::Slider();
    gain->setComponentID("Gain");
    // Without an interval the slider does not snap, so 2.5 stays as it is. The range also has to
    // include the 1234567 set further down.
    gain->setRange(0.0, 2e6);
    gain->setValue(2.5);
    editor->knobs.add(gain);
    auto* beyond = new juce::Slider();
    beyond->setComponentID("Z");
    beyond->setRange(0.0, 10.0, 1.0);
    // Z has no choice with index 7, so the name is empty and only the space before it remains.
    beyond->setValue(7.0);
    editor->choiceKnobs.add(beyond);
    auto* inRange = new juce::Slider();
    inRange->setComponentID("HiCut");
    inRange->setRange(0.0, 10.0, 1.0);
    // The choice name follows the number: index 3 of HiCut is "4 KCS".
    inRange->setValue(3.0);
    editor->choiceKnobs.add(inRange);

    // The order is knobs, toggles, choice knobs. After the header and the blank line come the
    // editor's three knobs at 2 to 4, Gain at 5, Pow at 6 and the two choice knobs at 7 and 8.
    auto lines = juce::StringArray::fromLines(PMA::composePresetText(*editor));
    EXPECT_EQ(lines[5], "Gain: 2.5");
    EXPECT_EQ(lines[7], "Z: 7 ");
    EXPECT_EQ(lines[8], "HiCut: 3 4 KCS");

    gain->setValue(1234567.0);
    lines = juce::StringArray::fromLines(PMA::composePresetText(*editor));
    EXPECT_EQ(lines[5], "Gain: 1.23457e+06");
}

TEST_F(PresetExport, AnEditorWithoutControlsWritesTheHeaderAlone)
{
    // The attachments refer to their controls, so they have to go before them.
    editor->knobAttachments.clear();
    editor->knobs.clear();
    editor->toggleAttachments.clear();
    editor->toggles.clear();
    EXPECT_EQ(PMA::composePresetText(*editor), "Preset for Kolbrin\r\n\r\n");
}

TEST(KnobValueText, ShortestFormWithSixSignificantDigits)
{
    // The format matches printf's %g: trailing zeros are dropped and six digits are kept. The rows
    // sit on both sides of its limits: 999999 is written out but 1e6 takes an exponent, and 0.0001
    // is written out but 0.00001 is not.
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {3.0, "3"},
        {10.0, "10"},
        {0.5, "0.5"},
        {2.5, "2.5"},
        {3.14159265, "3.14159"},
        {-2.5, "-2.5"},
        {999999.0, "999999"},
        {1e6, "1e+06"},
        {1234567.0, "1.23457e+06"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {123.456789, "123.457"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PMA::formatKnobValue(c.value), c.text) << c.value;
}
