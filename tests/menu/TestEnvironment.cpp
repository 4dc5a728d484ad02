/*
 * Drives the plug-in's real windows from tests: it pumps the message queue, finds open popups and
 * message boxes on the desktop, and builds a fresh processor and editor for a test. setTestFolders
 * must run before the fixture, because the records folder comes from state held here that starts
 * as an empty path. SetUp deletes the settings and documents folders that JUCE looks up, so the
 * home directory must already point to a private place.
 */
#include "TestEnvironment.h"

namespace MenuTesting
{

namespace
{
juce::File& home()
{
    static juce::File folder;
    return folder;
}

juce::File& records()
{
    static juce::File folder;
    return folder;
}

// Hidden windows are skipped, so one that still exists but is no longer shown does not count as
// open. The result is a snapshot in desktop order.
template <typename Window> juce::Array<Window*> desktopWindows(const std::function<bool(Window&)>& matches)
{
    juce::Array<Window*> found;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = dynamic_cast<Window*>(desktop.getComponent(i)))
            if (window->isVisible() && matches(*window))
                found.add(window);
    return found;
}

juce::Array<juce::Component*> popupWindows()
{
    // JUCE names its popup windows "menu".
    return desktopWindows<juce::Component>([](juce::Component& c) { return c.getName() == "menu"; });
}

juce::Array<juce::AlertWindow*> alertWindows()
{
    return desktopWindows<juce::AlertWindow>([](juce::AlertWindow&) { return true; });
}
} // namespace

void setTestFolders(const juce::File& homeToUse, const juce::File& recordsToUse)
{
    home() = homeToUse;
    records() = recordsToUse;
}

juce::File homeFolder()
{
    return home();
}

juce::File recordsFolder()
{
    return records();
}

juce::File settingsFile()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
        .getChildFile("PellmarAudio")
        .getChildFile("settings.json");
}

void pumpMessages()
{
    // The cap of 1000 keeps a message that reposts itself from holding the loop forever.
    for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue(true); ++i)
    {
    }
}

bool pumpUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    for (;;)
    {
        pumpMessages();
        // Tested after pumping and before the deadline, so even a timeout of 0 gets one pump and
        // one test.
        if (condition())
            return true;
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep(5);
    }
}

std::string readBytes(const juce::File& file)
{
    juce::MemoryBlock block;
    if (!file.existsAsFile() || !file.loadFileAsData(block))
        return {};
    // The explicit size keeps zero bytes inside the file from cutting the string short.
    return std::string(static_cast<const char*>(block.getData()), block.getSize());
}

juce::StringArray recordedLines(const char* recordName)
{
    juce::StringArray lines;
    lines.addLines(recordsFolder().getChildFile(recordName).loadFileAsString());
    lines.removeEmptyStrings();
    return lines;
}

juce::Component* findPopupWindow()
{
    // With no popup open the array is empty and getLast gives a null pointer.
    return popupWindows().getLast();
}

int countPopupWindows()
{
    return popupWindows().size();
}

juce::AlertWindow* findAlertWindow()
{
    return alertWindows().getLast();
}

int countAlertWindows()
{
    return alertWindows().size();
}

void closeAllWindows()
{
    juce::PopupMenu::dismissAllActiveMenus();
    for (auto* alert : alertWindows())
        alert->exitModalState(0);
    // Leaving the modal state takes effect through posted messages, so the queue has to run before
    // the windows are gone.
    pumpUntil([] { return countPopupWindows() == 0 && countAlertWindows() == 0; }, 2000);
}

void EditorTest::SetUp()
{
    closeAllWindows();
    settingsFile().getParentDirectory().deleteRecursively();
    recordsFolder().deleteRecursively();
    recordsFolder().createDirectory();
    const auto documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    documents.deleteRecursively();
    documents.createDirectory();
    juce::Desktop::getInstance().setGlobalScaleFactor(1.0f);

    // Built only after the folders are emptied, so neither object can pick up an earlier test's
    // settings.
    processor = makeProcessor();
    editor = makeEditor(*processor);
}

void EditorTest::TearDown()
{
    // The editor was built on a reference to the processor, so it has to go first.
    editor.reset();
    closeAllWindows();
    processor.reset();
    pumpMessages();
    juce::Desktop::getInstance().setGlobalScaleFactor(1.0f);
}

std::unique_ptr<PMA::KolbrinProcessor> EditorTest::makeProcessor()
{
    // As the VST2 client does before it builds the plug-in.
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_VST);
    auto made = std::make_unique<PMA::KolbrinProcessor>();
    // Put back so that a processor built later by other means does not inherit the VST type.
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    return made;
}

std::unique_ptr<PMA::KolbrinEditor> EditorTest::makeEditor(PMA::BaseProcessor& processorToUse)
{
    return std::make_unique<PMA::KolbrinEditor>(processorToUse);
}

} // namespace MenuTesting
