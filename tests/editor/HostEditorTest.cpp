// The editor as a VST2 host sees it: kolbrin-host loads the built plug-in library, opens the
// editor in an X window of its own, idles it, takes screenshots and closes it again.

#include "EditorFixture.h"
#include "Filmstrip.h"

using namespace EditorTesting;

namespace
{
// The exit code stays -1 when the host could not be started or did not finish, so a check for 0
// fails in those cases as well.
struct HostRun
{
    int exitCode = -1;
    juce::String output;
};

// Runs the host with the given options and collects its output. Each option is a separate array
// element, so a path with spaces remains one argument.
HostRun runHost(const juce::StringArray& options)
{
    juce::StringArray command{KOLBRIN_HOST_PATH, "editor", KOLBRIN_PLUGIN_PATH};
    command.addArray(options);
    juce::ChildProcess host;
    HostRun run;
    if (!host.start(command))
        return run;
    // Reading comes before waiting: a child that fills its output pipe would otherwise block and
    // never finish. The read lasts until the output ends, so the limit of 60 seconds below covers
    // only the time after that.
    run.output = host.readAllProcessOutput();
    if (host.waitForProcessToFinish(60000))
        run.exitCode = (int)host.getExitCode();
    return run;
}

// Mean difference per channel (0 to 255) between two pictures of the same size.
double pictureDistance(const juce::Image& a, const juce::Image& b)
{
    // Treats the second picture as a strip with a single frame. Equal sizes give a scale of one,
    // so pixels are compared one to one; the tests therefore check the sizes first.
    return frameDistance(a.convertedToFormat(juce::Image::ARGB), b.convertedToFormat(juce::Image::ARGB), 1,
                         0);
}
} // namespace

// The host process writes its screenshots to these temporary paths, and the files are deleted
// along with the fixture. The base class provides an editor in this process to compare them with.
class EditorInAHost : public EditorTest
{
protected:
    juce::TemporaryFile editorShot{".png"};
    juce::TemporaryFile aboutShot{".png"};
};

TEST_F(EditorInAHost, ShowsWhatTheEditorDraws)
{
    const auto run = runHost({"--screenshot", editorShot.getFile().getFullPathName(), "--about-screenshot",
                              aboutShot.getFile().getFullPathName()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.output.contains("editor size: 1280 x 266")) << run.output;

    const auto shownEditor = juce::ImageFileFormat::loadFrom(editorShot.getFile());
    const auto shownAbout = juce::ImageFileFormat::loadFrom(aboutShot.getFile());
    // A screenshot that is missing or unreadable loads as an image with empty bounds, so the test
    // stops here before comparing.
    ASSERT_EQ(shownEditor.getBounds(), juce::Rectangle<int>(0, 0, 1280, 266));
    ASSERT_EQ(shownAbout.getBounds(), juce::Rectangle<int>(0, 0, 1280, 266));

    // The same editor drawn here, in the state the host saw it in.
    const auto drawnEditor = editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
    editor->about.toFront(false);
    const auto drawnAbout = editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);

    EXPECT_LT(pictureDistance(shownEditor, drawnEditor), 1.0);
    EXPECT_LT(pictureDistance(shownAbout, drawnAbout), 1.0) << "the hotspot click reached the editor";
    // Shows that the limit of 1.0 can tell the two views apart.
    EXPECT_GT(pictureDistance(shownEditor, drawnAbout), 3.0);
}

TEST_F(EditorInAHost, OpensAndClosesRepeatedlyWhileAudioRuns)
{
    // The plug-in runs in a separate process, so a crash there shows up as a bad exit code and
    // does not end the test program.
    const auto run = runHost({"--cycles", "12", "--hold", "60", "--audio"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.output.contains("editor opened and closed 12 times")) << run.output;
    EXPECT_TRUE(run.output.contains("audio blocks processed meanwhile:")) << run.output;
}

TEST_F(EditorInAHost, TheStoredWindowSizeScalesTheWholeWindow)
{
    const auto settings = juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
                              .getChildFile("PellmarAudio/settings.json");
    ASSERT_TRUE(settings.getParentDirectory().createDirectory());
    // Written before the host starts, so that the plug-in finds it on opening. The editor in this
    // process was opened earlier, in SetUp().
    ASSERT_TRUE(settings.replaceWithText("{\"gui_size\": \"xl\"}"));
    const auto run = runHost({"--screenshot", editorShot.getFile().getFullPathName()});
    // Deleted before the first check on the run, because a failed ASSERT leaves the test at once
    // and the file would then affect later runs.
    settings.deleteFile();

    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.output.contains("editor size: 1920 x 399")) << run.output;
    const auto shown = juce::ImageFileFormat::loadFrom(editorShot.getFile());
    ASSERT_EQ(shown.getBounds(), juce::Rectangle<int>(0, 0, 1920, 399));

    // Drawing the normal editor at 1.5 gives the expected size: 1280 by 266 becomes 1920 by 399.
    const auto drawn = editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.5f);
    ASSERT_EQ(drawn.getBounds(), shown.getBounds());
    EXPECT_LT(pictureDistance(shown, drawn), 1.0);
}
