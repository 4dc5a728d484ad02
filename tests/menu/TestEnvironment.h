#pragma once

#include "BaseProcessor.h"
#include "KolbrinEditor.h"
#include "KolbrinProcessor.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>

namespace juce
{
// JUCE's own message-loop step on Linux; the tests pump the queue with it.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace MenuTesting
{

void setTestFolders(const juce::File& home, const juce::File& records);
juce::File homeFolder();
// Where the stand-ins for xdg-open and zenity record what they were asked.
juce::File recordsFolder();

// The settings file as JUCE finds it for the private home of the tests.
juce::File settingsFile();

// Delivers every message already posted to the message thread.
void pumpMessages();
// Runs the message loop until the condition holds or the time is up; tells which.
bool pumpUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// The file's bytes as they are on disk; empty when there is no file.
std::string readBytes(const juce::File& file);
// Lines that a stand-in program recorded, oldest first.
juce::StringArray recordedLines(const char* recordName);

// Top-level windows that JUCE shows for the menu: its popups and its message boxes.
juce::Component* findPopupWindow();
int countPopupWindows();
juce::AlertWindow* findAlertWindow();
int countAlertWindows();
// Closes whatever popups and message boxes are open and lets them go.
void closeAllWindows();

// A real processor and its real editor, with a clean settings folder, no records of earlier
// launches and the process-wide scale back at 100 %.
class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<PMA::KolbrinProcessor> makeProcessor();
    std::unique_ptr<PMA::KolbrinEditor> makeEditor(PMA::BaseProcessor& processorToUse);
    PMA::Menu& menu() { return editor->menu; }

    std::unique_ptr<PMA::KolbrinProcessor> processor;
    std::unique_ptr<PMA::KolbrinEditor> editor;
};

} // namespace MenuTesting
