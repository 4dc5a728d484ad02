#include "TestEnvironment.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>

#include <cstdlib>

namespace
{
// A bare X server without a window manager lacks atoms that JUCE's windows ask for; Xlib's
// default handler would end the process on the first such error. A host keeps going, so do we.
int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// Stand-ins for the desktop programs JUCE starts on Linux. Each records its arguments; the
// save dialog answers with the path in zenity.reply (cancelled when there is none), after
// waiting for zenity.hold to go away when that file exists.
constexpr const char* xdgOpenScript = R"(#!/bin/sh
printf '%s\n' "$*" >> "$KOLBRIN_TEST_RECORDS/xdg-open.log"
)";

constexpr const char* zenityScript = R"(#!/bin/sh
printf '%s\n' "$*" >> "$KOLBRIN_TEST_RECORDS/zenity.log"
pwd >> "$KOLBRIN_TEST_RECORDS/zenity.cwd"
while [ -e "$KOLBRIN_TEST_RECORDS/zenity.hold" ]; do sleep 0.05; done
if [ -f "$KOLBRIN_TEST_RECORDS/zenity.reply" ]; then
    cat "$KOLBRIN_TEST_RECORDS/zenity.reply"
    exit 0
fi
exit 1
)";

void installStandIn(const juce::File& folder, const char* name, const char* script)
{
    const auto file = folder.getChildFile(name);
    file.replaceWithText(script, false, false, "\n");
    file.setExecutePermission(true);
}
} // namespace

int main(int argc, char** argv)
{
    XInitThreads();
    XSetErrorHandler(ignoreXError);
    ::testing::InitGoogleTest(&argc, argv);

    // A private home before JUCE looks up any folder: the settings file, the documents folder
    // and the stand-ins' records live there, never in the real user's home.
    const auto home = juce::File::createTempFile("kolbrin-menu-tests");
    home.createDirectory();
    const auto records = home.getChildFile("records");
    const auto bin = home.getChildFile("bin");
    records.createDirectory();
    bin.createDirectory();
    home.getChildFile("Documents").createDirectory();
    installStandIn(bin, "xdg-open", xdgOpenScript);
    installStandIn(bin, "zenity", zenityScript);

    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv("XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName().toRawUTF8(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    unsetenv("KDE_FULL_SESSION");
    setenv("KOLBRIN_TEST_RECORDS", records.getFullPathName().toRawUTF8(), 1);
    const auto path =
        bin.getFullPathName() + ":" + juce::SystemStats::getEnvironmentVariable("PATH", "/usr/bin:/bin");
    setenv("PATH", path.toRawUTF8(), 1);
    MenuTesting::setTestFolders(home, records);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    home.deleteRecursively();
    return result;
}
