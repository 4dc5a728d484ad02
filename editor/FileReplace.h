#pragma once

#include <juce_core/juce_core.h>

namespace PMA
{

// Replaces a file's whole content by these bytes. They are written to a temporary file beside
// it first and moved over it only once complete, so a failed write leaves the old file as it
// was and the new bytes never end up after old content. Where that route is closed (no new file
// can be made in the folder, or the file cannot be renamed over) but the file itself may be
// written, it is overwritten in place instead; only then can a failing write leave it damaged.
// A folder standing at the path is left alone. Returns whether the file now holds the bytes.
bool replaceFileContent(const juce::File& file, const void* data, size_t numBytes);
bool replaceFileContent(const juce::File& file, const juce::String& utf8Text);

} // namespace PMA
