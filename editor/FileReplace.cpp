#include "FileReplace.h"

namespace PMA
{

namespace
{
enum class Outcome
{
    written,
    writeFailed,
    routeUnavailable,
};

bool writeAll(juce::FileOutputStream& out, const void* data, size_t numBytes)
{
    if (numBytes > 0 && !out.write(data, numBytes))
        return false;
    return out.getStatus().wasOk();
}

Outcome replaceThroughTemporaryFile(const juce::File& file, const void* data, size_t numBytes)
{
    // Removes itself unless it has been moved over the target.
    juce::TemporaryFile temporary(file, juce::TemporaryFile::useHiddenFile);
    {
        // Unbuffered, so that a short write (a full disk, a file-size limit) shows in write's
        // result instead of vanishing in a buffer flush that reports nothing.
        juce::FileOutputStream out(temporary.getFile(), 0);
        if (out.failedToOpen())
            return Outcome::routeUnavailable;
        if (!writeAll(out, data, numBytes))
            return Outcome::writeFailed;
    }
    if (temporary.getFile().getSize() != static_cast<juce::int64>(numBytes))
        return Outcome::writeFailed;
    return temporary.overwriteTargetFileWithTemporary() ? Outcome::written : Outcome::routeUnavailable;
}

// For a file that may be written but not replaced: its folder takes no new file (a folder the
// user cannot write), or the file cannot be renamed over (a folder with the sticky bit).
bool overwriteInPlace(const juce::File& file, const void* data, size_t numBytes)
{
    if (!file.existsAsFile())
        return false;
    {
        juce::FileOutputStream out(file, 0);
        if (out.failedToOpen() || !out.setPosition(0) || out.truncate().failed())
            return false;
        if (!writeAll(out, data, numBytes))
            return false;
    }
    return file.getSize() == static_cast<juce::int64>(numBytes);
}
} // namespace

bool replaceFileContent(const juce::File& file, const void* data, size_t numBytes)
{
    if (file.isDirectory())
        return false;

    switch (replaceThroughTemporaryFile(file, data, numBytes))
    {
    case Outcome::written:
        return true;
    case Outcome::writeFailed:
        // The same write would fail on the file itself, and leave it cut short.
        return false;
    case Outcome::routeUnavailable:
        break;
    }
    return overwriteInPlace(file, data, numBytes);
}

bool replaceFileContent(const juce::File& file, const juce::String& utf8Text)
{
    return replaceFileContent(file, utf8Text.toRawUTF8(), utf8Text.getNumBytesAsUTF8());
}

} // namespace PMA
