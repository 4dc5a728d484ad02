#include "Menu.h"

#include "Links.h"

namespace PMA
{

Menu::Menu(BaseEditor* owner)
    : editor(owner), settings(new juce::DynamicObject()),
      settingsPath(
          juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory).getFullPathName() +
          "/PellmarAudio/settings.json")
{
}

Menu::~Menu() = default;

juce::PopupMenu Menu::createPopup() const
{
    return {};
}

void Menu::show() {}

void Menu::handleMenuResult(int) {}

void Menu::setKnobMode(int mode)
{
    knobMode = mode;
}

void Menu::setKnobSensitivity(int sensitivity)
{
    knobSensitivity = sensitivity;
}

void Menu::setGuiSize(int size)
{
    guiSize = size;
}

void Menu::saveSettings() {}

void Menu::loadSettings() {}

void Menu::savePreset() {}

void Menu::writePresetFile(const juce::FileChooser&) {}

} // namespace PMA
