/*
 * Opens the info box through menu result 15 and checks the alert window that appears. The title
 * and text are compared with lines written out here and with PMA::composeInfoText for the same
 * processor, so both the wording and its source are pinned. showBox does one full open, read and
 * close; the other tests find the open box themselves. The search is for an alert window in
 * general, so one box has to be gone before the next is read.
 */
#include "TestEnvironment.h"

#include "InfoBox.h"

using namespace MenuTesting;

namespace
{
juce::StringArray linesOf(const juce::String& text)
{
    // The empty quote set leaves quotation marks as plain text. Blank lines count too: "a\n\nb"
    // gives "a", "" and "b".
    juce::StringArray lines;
    lines.addTokens(text, "\n", "");
    return lines;
}
} // namespace

class InfoBox : public EditorTest
{
protected:
    // Opens the box through the menu and returns its title and text as it shows them.
    std::pair<juce::String, juce::String> showBox()
    {
        menu().handleMenuResult(15);
        auto* box = findAlertWindow();
        if (box == nullptr)
            return {};
        // Both strings are taken while the box still exists. If the description lacks the title in
        // front, the text comes out empty and the comparison fails.
        const auto title = box->getName();
        // JUCE keeps the title and the message together for screen readers.
        const auto text = box->getDescription().fromFirstOccurrenceOf(title + ". ", false, false);
        box->exitModalState(0);
        // Without this wait the next call could find the box that is just closing.
        pumpUntil([] { return countAlertWindows() == 0; });
        return {title, text};
    }

    juce::StringArray expectedLines(const char* channels, const char* blockSize, const char* sampleRate)
    {
        using juce::SystemStats;
        return {"Plugin: Kolbrin",
                "Version: 3.0.0 BUILD 332",
                "Format: VST",
                "",
                "OS: " + SystemStats::getOperatingSystemName() + " (" + SystemStats::getCpuModel() + " " +
                    SystemStats::getCpuVendor() + ")",
                "",
                "Host: Unknown",
                "",
                juce::String("Channel Config: ") + channels,
                juce::String("Blocksize: ") + blockSize + " Samples",
                juce::String("Samplerate: ") + sampleRate + " Hz"};
    }
};

TEST_F(InfoBox, ShowsTheProductSystemHostAndLastConfiguration)
{
    const struct
    {
        const char* what;
        int inputs, outputs; // 0 leaves the processor unprepared
        double sampleRate;
        int blockSize;
        const char* channels;
        const char* blockText;
        const char* rateText;
    } cases[] = {
        {"before any preparation", 0, 0, 0.0, 0, "0-0", "0", "0"},
        {"stereo", 2, 2, 48000.0, 512, "2-2", "512", "48000"},
        {"mono, a rate that is truncated", 1, 1, 88199.9, 64, "1-1", "64", "88199"},
    };
    // The rows share one processor, so the unprepared one has to come first. Rounding would turn
    // 88199.9 into 88200, so the last row tells truncation apart from it.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.inputs > 0)
        {
            const auto set = juce::AudioChannelSet::canonicalChannelSet(c.inputs);
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add(set);
            layout.outputBuses.add(set);
            ASSERT_TRUE(processor->setBusesLayout(layout));
            processor->prepareToPlay(c.sampleRate, c.blockSize);
        }
        const auto [title, text] = showBox();
        EXPECT_EQ(title, "Kolbrin");
        // A trailing newline would add an empty last entry to linesOf.
        EXPECT_FALSE(text.endsWithChar('\n'));
        EXPECT_EQ(linesOf(text), expectedLines(c.channels, c.blockText, c.rateText));
        EXPECT_EQ(text, PMA::composeInfoText(*processor));
    }
}

TEST_F(InfoBox, HasOneOkButtonAndNoIconOverTheEditor)
{
    menu().handleMenuResult(15);
    auto* box = findAlertWindow();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getNumButtons(), 1);
    juce::StringArray buttons;
    for (auto* child : box->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*>(child))
            buttons.add(button->getButtonText());
    EXPECT_EQ(buttons, juce::StringArray{"OK"});

    // Clicking OK closes it and changes nothing else.
    box->triggerButtonClick("OK");
    EXPECT_TRUE(pumpUntil([] { return countAlertWindows() == 0; }));
    EXPECT_FALSE(settingsFile().exists());
}

TEST_F(InfoBox, KeepsItsTextAndOutlivesItsEditor)
{
    menu().handleMenuResult(15);
    auto* box = findAlertWindow();
    ASSERT_NE(box, nullptr);
    const auto shown = box->getDescription();

    // Either value would change a line of the text if it were composed again.
    processor->prepareToPlay(44100.0, 256);
    EXPECT_EQ(box->getDescription(), shown) << "the box is not updated";

    // This pointer turns null if the box is deleted along with its editor, so the check can be
    // made without reading a dead window.
    juce::Component::SafePointer<juce::AlertWindow> stillOpen(box);
    editor.reset();
    pumpMessages();
    ASSERT_NE(stillOpen.getComponent(), nullptr);
    stillOpen->triggerButtonClick("OK");
    EXPECT_TRUE(pumpUntil([] { return countAlertWindows() == 0; }));
}

TEST_F(InfoBox, EachChoiceOpensAnotherBox)
{
    // The first box is left open, and the second choice must not reuse it.
    menu().handleMenuResult(15);
    menu().handleMenuResult(15);
    EXPECT_EQ(countAlertWindows(), 2);
}
