#pragma once

#include <juce_core/juce_core.h>

namespace PMA::EditorSettings
{

// Keys of the settings file, in the order in which the file lists them.
inline constexpr const char* knobModeKey = "knob_mode";
inline constexpr const char* knobSensitivityKey = "knob_sensitivity";
inline constexpr const char* guiSizeKey = "gui_size";

// The settings object as the settings file holds it: the JSON object over several lines with
// a two-space indent, CR LF line ends and no line end after the closing brace.
juce::String settingsFileText(juce::DynamicObject& settings);

// The real file is 82 bytes; one far larger is not ours and would only slow the editor down.
inline constexpr size_t maxSettingsFileBytes = 4096;

// The text of the settings file, or empty text when there is no regular file of at most
// maxSettingsFileBytes at the path (symbolic links are followed) or it cannot be read. Reading
// never changes the file.
juce::String readSettingsFileText(const juce::File& file);

// JUCE's JSON parser recurses once per nesting level and has no limit of its own; text nested
// deeper than any settings file ever is would exhaust the stack of the host's thread.
bool nestsTooDeeply(const juce::String& jsonText);

} // namespace PMA::EditorSettings
