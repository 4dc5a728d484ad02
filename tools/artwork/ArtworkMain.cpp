// Draws Kolbrin's editor pictures and writes them as PNG files:
//
//   KolbrinArtwork --resources <dir> [--font-dir <dir>] [--preview <dir>] [--version-font <otf>]
//
// <dir>/product and <dir>/shared receive the two resource sets. With --preview, composites of
// the editor and the About panel are written as well, built from the files just written.

#include "Artwork.h"
#include "PanelFonts.h"
#include "Preview.h"

#include <cstdio>
#include <functional>

namespace
{

// One row of the table in run: where a picture goes, what draws it, and the pixel size it has to
// come out at. The path is relative to the --resources folder.
struct Output
{
    const char* path;
    std::function<juce::Image()> draw;
    int width;
    int height;
};

// Reports failure when the file can't be opened or the encoder can't write to it; run then names
// the file and stops.
bool writePng(const juce::Image& image, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    // FileOutputStream starts at the end of a file that already exists, so without this the new
    // PNG would be appended behind the old one.
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat png;
    // The open check comes first, so short-circuiting keeps the encoder away from a stream that
    // failed to open.
    return out.openedOk() && png.writeImageToStream(image, out);
}

// Looks the flag up by position and takes the next word. With "--resources out" the index is 0 and
// 0 + 1 < 2, so "out" comes back; a flag that is absent, or last with nothing behind it, gives the
// fallback.
juce::String argumentAfter(const juce::StringArray& args, const char* flag, const juce::String& fallback = {})
{
    const int index = args.indexOf(flag);
    return index >= 0 && index + 1 < args.size() ? args[index + 1] : fallback;
}

} // namespace

int run(const juce::StringArray& args);

int main(int argc, char* argv[])
{
    // Brings up and later tears down JUCE's shared font and image caches.
    juce::ScopedJuceInitialiser_GUI juceLifetime;

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add(juce::String::fromUTF8(argv[i]));

    // run has several early returns. Going through this one call means the fonts are released
    // below whichever of them was taken, and while juceLifetime still exists.
    const int result = run(args);
    PMA::Artwork::setFonts({});
    return result;
}

// Returns the process exit code: 0 on success, 1 when a font, a size check or a write fails, 2
// when --resources is missing. It stops at the first failure and leaves the pictures written
// before it in place.
int run(const juce::StringArray& args)
{
    const auto resourcesArg = argumentAfter(args, "--resources");
    if (resourcesArg.isEmpty())
    {
        std::fprintf(stderr, "usage: KolbrinArtwork --resources <dir> [--font-dir <dir>] [--preview <dir>] "
                             "[--version-font <otf>]\n");
        return 2;
    }
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    // getChildFile resolves a relative path against the working directory and takes an absolute
    // one as it is, so both forms work for every folder option.
    const auto resources = cwd.getChildFile(resourcesArg);
    const auto fontDir =
        cwd.getChildFile(argumentAfter(args, "--font-dir", "/usr/share/fonts/truetype/dejavu"));

    PMA::Artwork::PanelFonts panelFonts;
    const auto missing = panelFonts.load(fontDir);
    if (missing.isNotEmpty())
    {
        std::fprintf(stderr, "cannot load fonts: %s (install fonts-dejavu-core)\n", missing.toRawUTF8());
        return 1;
    }
    // Has to come before the first draw call, because the drawing code takes its typefaces from
    // fonts() and is not handed them.
    PMA::Artwork::setFonts(panelFonts);

    using namespace PMA::Artwork;
    const Output outputs[] = {
        {"product/Background.png", drawBackground, 2560, 475},
        {"product/About.png", drawAboutPicture, 2560, 475},
        {"product/StepKnob.png", drawStepKnobStrip, 240, 2640},
        {"product/KnobLoad.png", drawLoadKnobStrip, 200, 400},
        {"product/Switch.png", drawPowerSwitchStrip, 160, 320},
        {"shared/banner.png", drawBannerButton, 342, 108},
        {"shared/settings.png", drawSettingsButton, 46, 108},
    };

    for (const auto& output : outputs)
    {
        const auto image = output.draw();
        // The editor relies on these exact sizes to cut the filmstrips into frames.
        if (image.getWidth() != output.width || image.getHeight() != output.height)
        {
            std::fprintf(stderr, "%s came out %d x %d, expected %d x %d\n", output.path, image.getWidth(),
                         image.getHeight(), output.width, output.height);
            return 1;
        }
        const auto file = resources.getChildFile(output.path);
        if (!writePng(image, file))
        {
            std::fprintf(stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
            return 1;
        }
        std::printf("%-24s %4d x %-4d %8lld bytes\n", output.path, output.width, output.height,
                    (long long)file.getSize());
    }

    const auto previewArg = argumentAfter(args, "--preview");
    if (previewArg.isNotEmpty())
    {
        const auto versionFontArg = argumentAfter(args, "--version-font");
        // Stays null without --version-font, and is passed on to writePreviews like that.
        auto versionFont =
            versionFontArg.isNotEmpty() ? loadTypeface(cwd.getChildFile(versionFontArg)) : nullptr;
        writePreviews(cwd.getChildFile(previewArg), resources, versionFont);
        std::printf("previews in %s\n", cwd.getChildFile(previewArg).getFullPathName().toRawUTF8());
    }
    return 0;
}
