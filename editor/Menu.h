#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace PMA
{

class BaseEditor;

// The editor's settings menu: builds the popup, acts on the chosen item and holds the three
// editor settings (as the ids of their menu items) together with the object that is written
// to the settings file. One per editor, owned by it.
class Menu
{
public:
    // Item ids; the settings items' ids are also the stored values of the three settings.
    enum ItemId
    {
        noChoice = 0,
        knobModeLinear = 1,
        knobModeCircular = 2,
        sensitivityNormal = 3,
        sensitivityMedium = 4,
        sensitivityLow = 5,
        guiSizeXS = 6,
        guiSizeS = 7,
        guiSizeM = 8,
        guiSizeL = 9,
        guiSizeXL = 10,
        guiSizeXXL = 11,
        checkForUpdates = 12,
        openManual = 13,
        showAbout = 14,
        showInfo = 15,
        savePresetItem = 16
    };

    explicit Menu(BaseEditor* owner);
    virtual ~Menu();

    // Opens the popup at the mouse position and returns at once; the choice arrives later
    // through handleMenuResult.
    void show();
    // The popup as show() opens it, built from the current settings.
    juce::PopupMenu createPopup() const;
    void handleMenuResult(int id);

    void setKnobMode(int mode);
    void setKnobSensitivity(int sensitivity);
    void setGuiSize(int size);
    void saveSettings();
    // Reads the settings file and applies all three settings; the product editor calls it
    // as the last step of its construction, once its knobs exist.
    void loadSettings();

    BaseEditor* editor;
    int knobMode = knobModeLinear;
    int knobSensitivity = sensitivityNormal;
    int guiSize = guiSizeM;
    // DynamicObject is reference counted in JUCE; the menu holds the only reference, so the
    // object lives exactly as long as the menu.
    juce::DynamicObject::Ptr settings;
    juce::String settingsPath;

protected:
    void savePreset();
    void writePresetFile(const juce::FileChooser& chooser);

private:
    void releaseChooser(const juce::FileChooser* chooser);

    // Popups opened by show() whose result has not arrived yet.
    int openPopups = 0;
    // Save dialogs still waiting for their result; each one lives until it has delivered it,
    // and one still open when the menu goes is closed without a result.
    std::vector<std::unique_ptr<juce::FileChooser>> openChoosers;

    JUCE_DECLARE_WEAK_REFERENCEABLE(Menu)
    JUCE_DECLARE_NON_COPYABLE(Menu)
};

} // namespace PMA
