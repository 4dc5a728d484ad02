#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace PMA
{

class BaseEditor;
class BaseProcessor;

// The text of the "Plugin/DAW Info..." box: product, version, format, system, host and the
// configuration the host last prepared.
juce::String composeInfoText(const BaseProcessor& processor);

// Shows that text in a message box over the editor and returns at once; the box keeps its text
// until it is closed.
void showInfoBox(BaseEditor& editor);

} // namespace PMA
