/*
 * Builds the settings popup, shows it without blocking and acts on the item chosen. Each popup is
 * made afresh from the current settings, and its result comes back later as an item id that one
 * switch handles. Settings items go through a setter and are then saved; the others open a page, a
 * panel or a dialog. A count of open popups and a weak reference cover the case where the menu is
 * destroyed before the result arrives.
 */
#include "Menu.h"

#include "BaseEditor.h"
#include "InfoBox.h"
#include "Links.h"

namespace PMA
{

namespace
{
struct ItemText
{
    int id;
    const char* text;
};

// Ticks the one item whose id equals the current setting, which works because settings are stored
// as item ids.
juce::PopupMenu createSubMenu(std::initializer_list<ItemText> items, int tickedId)
{
    juce::PopupMenu subMenu;
    for (const auto& item : items)
        subMenu.addItem(item.id, item.text, true, item.id == tickedId);
    return subMenu;
}
} // namespace

// Only stores the owner and must not use it: the menu is a member of the editor and is constructed
// before the editor's knobs. The settings object stays empty until loadSettings fills it.
Menu::Menu(BaseEditor* owner)
    : editor(owner), settings(new juce::DynamicObject()),
      settingsPath(
          juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory).getFullPathName() +
          "/PellmarAudio/settings.json")
{
}

Menu::~Menu()
{
    // JUCE can only close every open popup at once; do it only when one of ours is among them,
    // so that no popup outlives the editor it belongs to. Its result arrives later and finds
    // this menu gone.
    if (openPopups > 0)
        juce::PopupMenu::dismissAllActiveMenus();
}

// The submenus and the main list report through the same single result, so ids must be unique
// across all of them.
juce::PopupMenu Menu::createPopup() const
{
    juce::PopupMenu popup;
    popup.addSubMenu("Knob Mode",
                     createSubMenu({{knobModeLinear, "Linear"}, {knobModeCircular, "Circular"}}, knobMode));
    popup.addSubMenu(
        "Knob Sensitivity",
        createSubMenu({{sensitivityNormal, "Normal"}, {sensitivityMedium, "Medium"}, {sensitivityLow, "Low"}},
                      knobSensitivity));
    popup.addSubMenu("GUI Size", createSubMenu({{guiSizeXS, "XS (80%)"},
                                                {guiSizeS, "S (90%)"},
                                                {guiSizeM, "M (100%)"},
                                                {guiSizeL, "L (110%)"},
                                                {guiSizeXL, "XL (150%)"},
                                                {guiSizeXXL, "XXL (200%)"}},
                                               guiSize));
    popup.addSeparator();
    popup.addItem(checkForUpdates, "Check for Updates...");
    popup.addItem(openManual, "Open Manual...");
    popup.addItem(showAbout, "About...");
    popup.addSeparator();
    popup.addItem(showInfo, "Plugin/DAW Info...");
    popup.addItem(savePresetItem, "Save Preset...");
    return popup;
}

void Menu::show()
{
    ++openPopups;
    // The popup is not attached to the editor, so it can outlive it: the result is delivered
    // only while this menu still exists.
    createPopup().showMenuAsync(juce::PopupMenu::Options(),
                                [menu = juce::WeakReference<Menu>(this)](int result)
                                {
                                    if (menu == nullptr)
                                        return;
                                    // Runs for a popup closed without a choice too. Its result is
                                    // 0, which lowers the count and then matches no case in
                                    // handleMenuResult.
                                    --menu->openPopups;
                                    menu->handleMenuResult(result);
                                });
}

// The setters change only the open editor and the settings object, so each settings case has to
// call saveSettings as well.
void Menu::handleMenuResult(int id)
{
    switch (id)
    {
    case knobModeLinear:
    case knobModeCircular:
        setKnobMode(id);
        saveSettings();
        break;
    case sensitivityNormal:
    case sensitivityMedium:
    case sensitivityLow:
        setKnobSensitivity(id);
        saveSettings();
        break;
    case guiSizeXS:
    case guiSizeS:
    case guiSizeM:
    case guiSizeL:
    case guiSizeXL:
    case guiSizeXXL:
        setGuiSize(id);
        saveSettings();
        break;
    case checkForUpdates:
        openAccountPage();
        break;
    case openManual:
        // The qualifier is needed: inside this class, plain openManual names the menu item's id
        // and hides the function.
        PMA::openManual();
        break;
    case showAbout:
        if (editor != nullptr)
            editor->about.toFront(true);
        break;
    case showInfo:
        if (editor != nullptr)
            showInfoBox(*editor);
        break;
    case savePresetItem:
        savePreset();
        break;
    // Reached by noChoice, the result of a dismissed popup.
    default:
        break;
    }
}

} // namespace PMA
