#include "FileReplace.h"

namespace PMA
{

bool replaceFileContent(const juce::File& file, const void* data, size_t numBytes)
{
    if (file.isDirectory())
        return false;

    // Removes itself unless it has been moved over the target.
    juce::TemporaryFile temporary(file, juce::TemporaryFile::useHiddenFile);
    {
        // Unbuffered, so that a short write (a full disk, a file-size limit) shows in write's
        // result instead of vanishing in a buffer flush that reports nothing.
        juce::FileOutputStream out(temporary.getFile(), 0);
        if (out.failedToOpen())
            return false;
        if (numBytes > 0 && !out.write(data, numBytes))
            return false;
        if (out.getStatus().failed())
            return false;
    }
    if (temporary.getFile().getSize() != static_cast<juce::int64>(numBytes))
        return false;
    return temporary.overwriteTargetFileWithTemporary();
}

bool replaceFileContent(const juce::File& file, const juce::String& utf8Text)
{
    return replaceFileContent(file, utf8Text.toRawUTF8(), utf8Text.getNumBytesAsUTF8());
}

} // namespace PMA
