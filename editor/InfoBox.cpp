#include "InfoBox.h"

#include "BaseEditor.h"
#include "BaseProcessor.h"
#include "TruncateToInt.h"
#include "VersionInfo.h"

namespace PMA
{

juce::String composeInfoText(const BaseProcessor& processor)
{
    juce::String text;
    text << "Plugin: " << JucePlugin_Name;
    text << "\nVersion: " << productVersion;
    text << " BUILD " << buildNumber;
    text << "\nFormat: ";
    // JUCE names no format for a value outside its list.
    if (const char* format = juce::AudioProcessor::getWrapperTypeDescription(processor.wrapperType))
        text << format;
    text << "\n\nOS: " << juce::SystemStats::getOperatingSystemName();
    text << " (" << juce::SystemStats::getCpuModel();
    text << " " << juce::SystemStats::getCpuVendor();
    text << ")";
    text << "\n\nHost: " << juce::PluginHostType().getHostDescription();
    // Each value is read on its own; a preparation running right now may mix two configurations.
    text << "\n\nChannel Config: " << processor.lastNumInputs.load();
    text << "-" << processor.lastNumOutputs.load();
    text << "\nBlocksize: " << processor.lastBlockSize.load();
    text << " Samples";
    text << "\nSamplerate: " << truncateToInt(processor.lastSampleRate.load());
    text << " Hz";
    return text;
}

void showInfoBox(BaseEditor& editor)
{
    const auto options = juce::MessageBoxOptions()
                             .withIconType(juce::MessageBoxIconType::NoIcon)
                             .withTitle(JucePlugin_Name)
                             .withMessage(composeInfoText(editor.processor))
                             .withButton("OK")
                             .withAssociatedComponent(&editor);
    // No callback: closing the box does nothing.
    juce::NativeMessageBox::showAsync(options, static_cast<juce::ModalComponentManager::Callback*>(nullptr));
}

} // namespace PMA
