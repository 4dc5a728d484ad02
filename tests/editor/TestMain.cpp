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
} // namespace

int main(int argc, char** argv)
{
    XInitThreads();
    XSetErrorHandler(ignoreXError);
    ::testing::InitGoogleTest(&argc, argv);

    // Every editor reads the user's settings file; the tests get a private, empty home so that
    // neither the developer's settings nor a parallel test's file can leak in.
    const auto home = juce::File::createTempFile("kolbrin-editor-tests");
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv("XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName().toRawUTF8(), 1);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    home.deleteRecursively();
    return result;
}
