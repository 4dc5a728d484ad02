/*
 * Passes menu result IDs straight to the menu's handler and checks the effect of each, without
 * opening the menu. IDs 1 to 11 change a setting and write the settings file, 12 and 13 open an
 * address, 14 brings up the about panel, and 15 and 16 open windows. Effects inside the process
 * are read at once. External programs are observed through log files, which fill later and
 * therefore have to be waited for. A file watcher counts the writes, so that a superfluous one is
 * noticed too.
 */
#include "FileWrites.h"
#include "TestEnvironment.h"

using namespace MenuTesting;

namespace
{
// One reading of everything the settings items can change. The first three fields hold the ID of
// the chosen item: 1 or 2 for the knob mode, 3 to 5 for the sensitivity, 6 to 11 for the size.
struct Settings
{
    int knobMode, knobSensitivity, guiSize;
    float scale;
    juce::Slider::SliderStyle style;
    int dragPixels;
};

// The first knob stands for all of them here. The scale is global to the desktop, not a property
// of this editor.
Settings settingsOf(PMA::KolbrinEditor& editor)
{
    return {editor.menu.knobMode,
            editor.menu.knobSensitivity,
            editor.menu.guiSize,
            juce::Desktop::getInstance().getGlobalScaleFactor(),
            editor.knobs[0]->getSliderStyle(),
            editor.knobs[0]->getMouseDragSensitivity()};
}
} // namespace

class Dispatch : public EditorTest
{
};

TEST_F(Dispatch, EverySettingsItemAppliesItsSettingAndWritesTheFile)
{
    const auto circular = juce::Slider::Rotary;
    const auto linear = juce::Slider::RotaryHorizontalVerticalDrag;
    // The order of the rows matters, because every row expects the state left by the ones before
    // it. Each group ends with its default (1, 3 and 8), so the next group starts from defaults
    // and the global scale is back at 1.0 when the test ends.
    const struct
    {
        int id;
        Settings expected;
        const char* line; // the line of the written file that carries the choice
    } cases[] = {
        {2, {2, 3, 8, 1.0f, circular, 215}, "  \"knob_mode\": \"circular\","},
        {1, {1, 3, 8, 1.0f, linear, 215}, "  \"knob_mode\": \"linear\","},
        {4, {1, 4, 8, 1.0f, linear, 290}, "  \"knob_sensitivity\": \"medium\","},
        {5, {1, 5, 8, 1.0f, linear, 370}, "  \"knob_sensitivity\": \"low\","},
        {3, {1, 3, 8, 1.0f, linear, 215}, "  \"knob_sensitivity\": \"normal\","},
        {6, {1, 3, 6, 0.8f, linear, 215}, "  \"gui_size\": \"xs\""},
        {7, {1, 3, 7, 0.9f, linear, 215}, "  \"gui_size\": \"s\""},
        {9, {1, 3, 9, 1.1f, linear, 215}, "  \"gui_size\": \"l\""},
        {10, {1, 3, 10, 1.5f, linear, 215}, "  \"gui_size\": \"xl\""},
        {11, {1, 3, 11, 2.0f, linear, 215}, "  \"gui_size\": \"xxl\""},
        {8, {1, 3, 8, 1.0f, linear, 215}, "  \"gui_size\": \"m\""},
    };
    // The watcher has to exist before the first choice, because it reports just the events that
    // follow its creation.
    FileWrites writes(settingsFile());
    int expectedWrites = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        editor->menu.handleMenuResult(c.id);
        const auto now = settingsOf(*editor);
        EXPECT_EQ(now.knobMode, c.expected.knobMode);
        EXPECT_EQ(now.knobSensitivity, c.expected.knobSensitivity);
        EXPECT_EQ(now.guiSize, c.expected.guiSize);
        EXPECT_EQ(now.scale, c.expected.scale); // the factors are exact single-precision values
        for (auto* knob : editor->knobs)
        {
            EXPECT_EQ(knob->getSliderStyle(), c.expected.style);
            EXPECT_EQ(knob->getMouseDragSensitivity(), c.expected.dragPixels);
        }
        // The count is cumulative, so it has to grow by exactly one per item.
        EXPECT_EQ(writes.count(), ++expectedWrites);
        juce::StringArray lines;
        // Splitting at both characters accepts either kind of line ending. The comparison below is
        // for whole lines, so indentation and the trailing comma count as well.
        lines.addTokens(juce::String(readBytes(settingsFile())), "\r\n", "");
        EXPECT_TRUE(lines.contains(c.line));
    }
}

TEST_F(Dispatch, NoChoiceAndUnknownIdsChangeNothing)
{
    // Creates the file with a sensitivity that is not the default, so a reset to defaults would
    // show. The watcher starts afterwards and does not count this write.
    menu().handleMenuResult(5);
    FileWrites writes(settingsFile());
    const auto fileBefore = readBytes(settingsFile());
    const auto before = settingsOf(*editor);
    auto* aboutBefore = editor->getChildComponent(0);

    // 0 is what a JUCE popup returns when it is dismissed without a choice, and 17 is the first
    // number after the last item.
    for (int id : {0, -1, 17, 99, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
    {
        SCOPED_TRACE(id);
        menu().handleMenuResult(id);
        pumpMessages();
        const auto now = settingsOf(*editor);
        EXPECT_EQ(now.knobMode, before.knobMode);
        EXPECT_EQ(now.knobSensitivity, before.knobSensitivity);
        EXPECT_EQ(now.guiSize, before.guiSize);
        EXPECT_EQ(now.scale, before.scale);
        EXPECT_EQ(now.dragPixels, before.dragPixels);
    }
    EXPECT_EQ(writes.count(), 0);
    EXPECT_EQ(readBytes(settingsFile()), fileBefore);
    EXPECT_EQ(editor->getChildComponent(0), aboutBefore);
    EXPECT_EQ(countAlertWindows(), 0);
    EXPECT_EQ(countPopupWindows(), 0);
    // Launched programs write their logs in their own time, so an empty log means something only
    // after a pause.
    juce::Thread::sleep(200);
    EXPECT_TRUE(recordedLines("xdg-open.log").isEmpty());
    EXPECT_TRUE(recordedLines("zenity.log").isEmpty());
}

TEST_F(Dispatch, AccountAndManualItemsOpenTheirAddressAndWriteNothing)
{
    const struct
    {
        int id;
        juce::String address;
    } cases[] = {
        {12, KOLBRIN_ACCOUNT_URL},
        {13, juce::String(KOLBRIN_MANUAL_FOLDER_URL) + "PellmarAudio_Kolbrin_Manual.pdf"},
    };
    const auto localManual = juce::File::getSpecialLocation(juce::File::globalApplicationsDirectory)
                                 .getChildFile("Pellmar Audio/Manuals/Kolbrin.pdf");
    // The expected address is the online one, which a manual found on this machine would take the
    // place of.
    if (localManual.exists())
        GTEST_SKIP() << "a manual is installed on this machine";

    int launches = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        menu().handleMenuResult(c.id);
        ++launches;
        // The log keeps growing over the cases, so the newest entry is at launches - 1. The
        // assertion stops the test before a missing entry is read.
        ASSERT_TRUE(pumpUntil([&] { return recordedLines("xdg-open.log").size() == launches; }));
        EXPECT_EQ(recordedLines("xdg-open.log")[launches - 1], c.address);
    }
    EXPECT_FALSE(settingsFile().exists());
    EXPECT_EQ(menu().knobMode, 1);
}

TEST_F(Dispatch, AboutComesToTheFrontWithTheKeyboardFocus)
{
    // JUCE gives the keyboard focus only to a component that is showing, so the editor must be
    // visible and on the desktop first.
    editor->setVisible(true);
    editor->addToDesktop(0);
    // The panel takes the focus that the menu asks for only when it accepts focus at all.
    editor->about.setWantsKeyboardFocus(true);
    // Makes sure that the first round really has to move the panel; the second finds it in front
    // already.
    ASSERT_NE(editor->getIndexOfChildComponent(&editor->about), editor->getNumChildComponents() - 1);

    for (int round = 0; round < 2; ++round) // also when it is in front already
    {
        SCOPED_TRACE(round);
        menu().handleMenuResult(14);
        EXPECT_EQ(editor->getIndexOfChildComponent(&editor->about), editor->getNumChildComponents() - 1);
        EXPECT_TRUE(editor->about.hasKeyboardFocus(true));
    }
    EXPECT_FALSE(settingsFile().exists());
    editor->removeFromDesktop();
}

TEST_F(Dispatch, InfoAndSavePresetItemsOpenTheirWindows)
{
    menu().handleMenuResult(15);
    EXPECT_EQ(countAlertWindows(), 1);

    menu().handleMenuResult(16);
    // The file chooser is a separate program, so its log is polled, whereas the alert window above
    // exists as soon as the call returns.
    EXPECT_TRUE(pumpUntil([] { return recordedLines("zenity.log").size() == 1; }));
    EXPECT_FALSE(settingsFile().exists());
}
