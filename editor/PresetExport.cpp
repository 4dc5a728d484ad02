#include "PresetExport.h"

#include "BaseEditor.h"
#include "BaseProcessor.h"
#include "FileReplace.h"
#include "Menu.h"
#include "TruncateToInt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace PMA
{

namespace
{
constexpr const char* lineEnd = "\r\n";

// The choice text at a position of the control's parameter; empty when the control is bound to
// no choice parameter or the position lies outside its list.
juce::String choiceText(const BaseEditor& editor, const juce::Component& control, int position)
{
    auto* parameter = dynamic_cast<juce::AudioParameterChoice*>(
        editor.processor.apvts.getParameter(control.getComponentID()));
    return parameter != nullptr ? parameter->choices[position] : juce::String();
}

} // namespace

juce::String formatKnobValue(double value)
{
    // The classic locale keeps the decimal point whatever locale the host has set.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

juce::String composePresetText(const BaseEditor& editor)
{
    juce::String text;
    text << "Preset for " << JucePlugin_Name << lineEnd << lineEnd;

    for (const auto* knob : editor.knobs)
        text << knob->getComponentID() << ": " << formatKnobValue(knob->getValue()) << lineEnd;

    for (const auto* toggle : editor.toggles)
    {
        const int state = toggle->getToggleState() ? 1 : 0;
        text << toggle->getComponentID() << ": " << state << " " << choiceText(editor, *toggle, state)
             << lineEnd;
    }

    for (const auto* knob : editor.choiceKnobs)
    {
        const int position = truncateToInt(knob->getValue());
        text << knob->getComponentID() << ": " << position << " " << choiceText(editor, *knob, position)
             << lineEnd;
    }
    return text;
}

void Menu::savePreset()
{
    auto chooser = std::make_unique<juce::FileChooser>(
        "Save Preset...", juce::File::getSpecialLocation(juce::File::userDocumentsDirectory), "*.h", true,
        false, nullptr);
    auto* launched = chooser.get();
    openChoosers.push_back(std::move(chooser));

    const int flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                      juce::FileBrowserComponent::warnAboutOverwriting;
    // A dialog still open when the menu goes is closed with it and delivers nothing; the check
    // covers any chooser that would report all the same.
    launched->launchAsync(flags,
                          [menu = juce::WeakReference<Menu>(this)](const juce::FileChooser& result)
                          {
                              if (menu == nullptr)
                                  return;
                              menu->writePresetFile(result);
                              // The chooser is still running this callback; let it go once it has returned.
                              juce::MessageManager::callAsync(
                                  [menu, done = &result]
                                  {
                                      if (menu != nullptr)
                                          menu->releaseChooser(done);
                                  });
                          });
}

void Menu::writePresetFile(const juce::FileChooser& chooser)
{
    const auto file = chooser.getResult();
    if (file == juce::File() || editor == nullptr)
        return;
    // Replaced whole: a file that cannot be written keeps what it held.
    replaceFileContent(file, composePresetText(*editor));
}

void Menu::releaseChooser(const juce::FileChooser* chooser)
{
    openChoosers.erase(std::remove_if(openChoosers.begin(), openChoosers.end(),
                                      [chooser](const auto& open) { return open.get() == chooser; }),
                       openChoosers.end());
}

} // namespace PMA
