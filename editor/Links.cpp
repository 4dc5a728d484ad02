/*
 * Opens the maker's web pages in the default browser, and the manual from disk if it is installed
 * or from the web if not.
 */
#include "Links.h"

#include <juce_core/juce_core.h>

namespace PMA
{

namespace
{
const juce::String productName{"Kolbrin"};

void openInBrowser(const juce::String& address)
{
    juce::URL(address).launchInDefaultBrowser();
}
} // namespace

void openHomePage()
{
    openInBrowser(KOLBRIN_HOME_URL);
}

void openAccountPage()
{
    openInBrowser(KOLBRIN_ACCOUNT_URL);
}

void openManual()
{
    // The installer puts the manual under Program Files; without it the online copy opens.
    const auto localManual = juce::File::getSpecialLocation(juce::File::globalApplicationsDirectory)
                                 .getChildFile("Pellmar Audio")
                                 .getChildFile("Manuals")
                                 .getChildFile(productName + ".pdf");
    if (localManual.exists())
    {
        // Opens the PDF in whatever application the system has registered for it.
        localManual.startAsProcess();
        return;
    }
    // The parts are joined without a separator, so the folder address has to bring its own
    // trailing slash.
    openInBrowser(juce::String(KOLBRIN_MANUAL_FOLDER_URL) + "PellmarAudio_" + productName + "_Manual.pdf");
}

} // namespace PMA
