#include "TestEnvironment.h"

#include "Links.h"

using namespace MenuTesting;

namespace
{
juce::File localManual()
{
    return juce::File::getSpecialLocation(juce::File::globalApplicationsDirectory)
        .getChildFile("Pellmar Audio")
        .getChildFile("Manuals")
        .getChildFile("Kolbrin.pdf");
}

// The address or file that the stand-in xdg-open was given last.
juce::String lastOpened(int expectedCount)
{
    // The count runs from the start of the log: 2 waits for a second line and then returns index
    // 1.
    pumpUntil([&] { return recordedLines("xdg-open.log").size() >= expectedCount; });
    return recordedLines("xdg-open.log")[expectedCount - 1];
}

// Puts a manual where the installer would, for one test, and takes it away again. Only when
// the maker's folder is not there already, so that an installed manual is never touched.
class InstalledManual
{
public:
    explicit InstalledManual(bool asFolder)
    {
        makerFolder = localManual().getParentDirectory().getParentDirectory();
        // Leaving here keeps created false, so the destructor deletes nothing.
        if (makerFolder.exists() || !makerFolder.getParentDirectory().hasWriteAccess())
            return;
        created = localManual().getParentDirectory().createDirectory().wasOk() &&
                  (asFolder ? localManual().createDirectory().wasOk()
                            : localManual().replaceWithText("%PDF-1.4\n"));
    }
    ~InstalledManual()
    {
        if (created)
            makerFolder.deleteRecursively();
    }
    bool isInstalled() const { return created; }

private:
    juce::File makerFolder;
    bool created = false;
};
} // namespace

class Links : public EditorTest
{
};

TEST_F(Links, AddressesAreBuildSettings)
{
    const juce::String folder = KOLBRIN_MANUAL_FOLDER_URL;
    // The manual's file name is appended directly, so the folder has to bring its own slash.
    EXPECT_TRUE(folder.endsWithChar('/'));
    EXPECT_TRUE(juce::URL(KOLBRIN_HOME_URL).isWellFormed());
    EXPECT_TRUE(juce::URL(KOLBRIN_ACCOUNT_URL).isWellFormed());
}

TEST_F(Links, TheBannerOpensTheHomePageInTheBrowser)
{
    // triggerClick only posts a message; the click happens while lastOpened pumps.
    editor->bannerButton.triggerClick();
    EXPECT_EQ(lastOpened(1), KOLBRIN_HOME_URL);
    PMA::openHomePage();
    // Both openings give the same address, so it is the count of 2 that proves the second one.
    EXPECT_EQ(lastOpened(2), KOLBRIN_HOME_URL);
    EXPECT_FALSE(settingsFile().exists());
}

TEST_F(Links, WithoutALocalManualTheOnlineOneOpens)
{
    if (localManual().exists())
        GTEST_SKIP() << "a manual is installed on this machine";
    PMA::openManual();
    const auto opened = lastOpened(1);
    EXPECT_EQ(opened, juce::String(KOLBRIN_MANUAL_FOLDER_URL) + "PellmarAudio_Kolbrin_Manual.pdf");
    EXPECT_TRUE(opened.endsWith("_Manual.pdf"));
    // The first ".pdf" must also be the last four characters, which rules out a doubled extension.
    EXPECT_EQ(opened.indexOf(".pdf"), opened.length() - 4);
}

TEST_F(Links, AnInstalledManualOpensWithItsApplicationAndNoBrowser)
{
    for (bool asFolder : {false, true})
    {
        SCOPED_TRACE(asFolder ? "a folder named like the manual" : "the manual file");
        // An old line would satisfy lastOpened(1) in the second round at once.
        recordsFolder().getChildFile("xdg-open.log").deleteFile();
        InstalledManual manual(asFolder);
        if (!manual.isInstalled())
            GTEST_SKIP() << "cannot place a manual under " << localManual().getFullPathName();
        menu().handleMenuResult(13);
        EXPECT_EQ(lastOpened(1), localManual().getFullPathName());
        // A browser started late would add a second line within this pause.
        juce::Thread::sleep(200);
        EXPECT_EQ(recordedLines("xdg-open.log").size(), 1);
    }
}
