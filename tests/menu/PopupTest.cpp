/*
 * Tests the menu in two ways: by reading the items of the popup that createPopup returns, and by
 * driving the popup window that show opens with key presses. The first way needs no window and
 * covers layout, ids and ticks. The second goes through choose, which repeats a whole attempt when
 * the popup closes too early, and then looks at the menu's settings and at how often the settings
 * file was written. The closing tests check that a popup dismissed or orphaned by its editor
 * changes nothing.
 */
#include "FileWrites.h"
#include "TestEnvironment.h"

#include "EditorSettings.h"

using namespace MenuTesting;

namespace
{
struct Entry
{
    int id;
    juce::String text;
    bool ticked;
    bool separator;
    bool hasSubMenu;
    bool enabled;
};

std::vector<Entry> entriesOf(const juce::PopupMenu& popup)
{
    std::vector<Entry> entries;
    // The iterator stays on one level, so a submenu shows up as a single entry. next() has to be
    // called before the first getItem().
    for (juce::PopupMenu::MenuItemIterator it(popup); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back({item.itemID, item.text, item.isTicked, item.isSeparator, item.subMenu != nullptr,
                           item.isEnabled});
    }
    return entries;
}

std::vector<Entry> subMenuEntries(const juce::PopupMenu& popup, const juce::String& title)
{
    // The submenu pointer is checked as well as the title. An unknown title gives an empty list,
    // which the callers see as a wrong size or a missing tick.
    for (juce::PopupMenu::MenuItemIterator it(popup); it.next();)
        if (it.getItem().text == title && it.getItem().subMenu != nullptr)
            return entriesOf(*it.getItem().subMenu);
    return {};
}

juce::String tickedIn(const std::vector<Entry>& entries)
{
    juce::StringArray ticked;
    for (const auto& e : entries)
        if (e.ticked)
            ticked.add(e.text);
    // Joining shows a wrong number of ticks as well: two would read "Linear,Circular" and none
    // gives an empty string.
    return ticked.joinIntoString(",");
}

} // namespace

class Popup : public EditorTest
{
protected:
    // Opens the real popup of a menu and picks an entry with the keyboard: `down` steps in the
    // main menu, then, for a submenu, `subDown` steps inside it.
    static void choose(PMA::Menu& target, int down, int subDown = -1)
    {
        // JUCE closes a popup when its process loses the X input focus, which another test
        // process on the same display may take at any time; such a popup delivers 0 and
        // changes nothing, so the choice is simply made again.
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            if (tryToChoose(target, down, subDown))
                return;
            // A leftover window would make the next attempt fail, as it requires exactly one popup
            // after show().
            closeAllWindows();
        }
        // FAIL only leaves this function, so the calling test still runs its own checks.
        FAIL() << "the popup kept closing before a choice";
    }

    // The main menu is counted from one and the submenu from zero, because the submenu opens with
    // its first item highlighted. So (1, 1) reaches "Knob Mode" and "Circular", and (3, 2) reaches
    // "GUI Size" and "M (100%)".
    void choose(int down, int subDown = -1) { choose(menu(), down, subDown); }

private:
    static bool pressInOpenPopup(int keyCode)
    {
        // Looked up again for every key, since the popup may have closed since the last one.
        auto* window = findPopupWindow();
        if (window == nullptr)
            return false;
        window->keyPressed(juce::KeyPress(keyCode));
        return true;
    }

    static bool tryToChoose(PMA::Menu& target, int down, int subDown)
    {
        target.show();
        if (countPopupWindows() != 1)
            return false;
        for (int i = 0; i < down; ++i)
            if (!pressInOpenPopup(juce::KeyPress::downKey))
                return false;
        // The default of -1 means that the main menu entry itself is chosen.
        if (subDown >= 0)
        {
            // The submenu is a window of its own; keys sent before it is open would still move the
            // main menu.
            if (!pressInOpenPopup(juce::KeyPress::rightKey) ||
                !pumpUntil([] { return countPopupWindows() == 2; }, 1000))
                return false;
            for (int i = 0; i < subDown; ++i)
                if (!pressInOpenPopup(juce::KeyPress::downKey))
                    return false;
        }
        if (!pressInOpenPopup(juce::KeyPress::returnKey))
            return false;
        pumpUntil([] { return countPopupWindows() == 0; });
        // The result can arrive in a message after the windows have gone, so pump once more before
        // the caller reads any state.
        pumpMessages();
        return true;
    }
};

TEST_F(Popup, LayoutOfTheMainMenu)
{
    const auto entries = entriesOf(menu().createPopup());
    // Id 0 stands for an entry that cannot be chosen by number: a submenu title or, with an empty
    // text, a separator.
    const std::vector<std::pair<int, juce::String>> expected = {
        {0, "Knob Mode"},
        {0, "Knob Sensitivity"},
        {0, "GUI Size"},
        {0, ""},
        {12, "Check for Updates..."},
        {13, "Open Manual..."},
        {14, "About..."},
        {0, ""},
        {15, "Plugin/DAW Info..."},
        {16, "Save Preset..."},
    };
    // Stops here on a mismatch, as the loop indexes both lists with the same i.
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].id, expected[i].first);
        EXPECT_EQ(entries[i].text, expected[i].second);
        EXPECT_EQ(entries[i].separator, expected[i].second.isEmpty());
        // The three submenus come first, at indexes 0 to 2.
        EXPECT_EQ(entries[i].hasSubMenu, i < 3);
        EXPECT_TRUE(entries[i].enabled);
        EXPECT_FALSE(entries[i].ticked);
    }
}

TEST_F(Popup, SubmenusListTheirItemsWithTheCurrentSettingTicked)
{
    const auto popup = menu().createPopup();
    const struct
    {
        const char* title;
        std::vector<std::pair<int, juce::String>> items;
    } subMenus[] = {
        {"Knob Mode", {{1, "Linear"}, {2, "Circular"}}},
        {"Knob Sensitivity", {{3, "Normal"}, {4, "Medium"}, {5, "Low"}}},
        {"GUI Size",
         {{6, "XS (80%)"},
          {7, "S (90%)"},
          {8, "M (100%)"},
          {9, "L (110%)"},
          {10, "XL (150%)"},
          {11, "XXL (200%)"}}},
    };
    for (const auto& sub : subMenus)
    {
        SCOPED_TRACE(sub.title);
        const auto entries = subMenuEntries(popup, sub.title);
        ASSERT_EQ(entries.size(), sub.items.size());
        for (size_t i = 0; i < entries.size(); ++i)
        {
            EXPECT_EQ(entries[i].id, sub.items[i].first);
            EXPECT_EQ(entries[i].text, sub.items[i].second);
            EXPECT_TRUE(entries[i].enabled);
        }
    }
    // Without a settings file: the defaults, one tick in each submenu.
    EXPECT_EQ(tickedIn(subMenuEntries(popup, "Knob Mode")), "Linear");
    EXPECT_EQ(tickedIn(subMenuEntries(popup, "Knob Sensitivity")), "Normal");
    EXPECT_EQ(tickedIn(subMenuEntries(popup, "GUI Size")), "M (100%)");
}

TEST_F(Popup, TicksFollowEveryChoice)
{
    // Each row picks something other than the current setting, so a choice without effect cannot
    // pass. That is why 2 comes before the default 1, and the default 8 comes last.
    const struct
    {
        int id;
        const char* subMenu;
        const char* ticked;
    } cases[] = {
        {2, "Knob Mode", "Circular"},      {1, "Knob Mode", "Linear"},        {5, "Knob Sensitivity", "Low"},
        {4, "Knob Sensitivity", "Medium"}, {3, "Knob Sensitivity", "Normal"}, {6, "GUI Size", "XS (80%)"},
        {7, "GUI Size", "S (90%)"},        {9, "GUI Size", "L (110%)"},       {10, "GUI Size", "XL (150%)"},
        {11, "GUI Size", "XXL (200%)"},    {8, "GUI Size", "M (100%)"},
    };
    for (const auto& c : cases)
    {
        menu().handleMenuResult(c.id);
        // The popup is built anew each time, because the ticks are set when it is created.
        EXPECT_EQ(tickedIn(subMenuEntries(menu().createPopup(), c.subMenu)), c.ticked) << c.id;
    }
}

TEST_F(Popup, ChoosingCircularInTheOpenPopupWritesTheFileOnce)
{
    FileWrites writes(settingsFile());
    // A watcher that failed to start would make the counts below meaningless.
    ASSERT_TRUE(writes.isWatching());

    choose(1, 1); // "Knob Mode", then "Circular"

    // knobMode holds the menu id of the choice, not an index.
    EXPECT_EQ(menu().knobMode, 2);
    EXPECT_EQ(writes.count(), 1);
    const auto popup = menu().createPopup();
    EXPECT_EQ(tickedIn(subMenuEntries(popup, "Knob Mode")), "Circular");
    EXPECT_EQ(tickedIn(subMenuEntries(popup, "Knob Sensitivity")), "Normal");
}

TEST_F(Popup, ChoosingTheTickedItemWritesTheFileAgain)
{
    FileWrites writes(settingsFile());
    choose(3, 2); // "GUI Size", then "M (100%)", already ticked
    // Choosing the current value is not skipped: the count goes to 1 here and to 2 below.
    EXPECT_EQ(writes.count(), 1);
    choose(3, 2);
    EXPECT_EQ(writes.count(), 2);
    EXPECT_EQ(menu().guiSize, 8);
    EXPECT_FLOAT_EQ(juce::Desktop::getInstance().getGlobalScaleFactor(), 1.0f);
}

TEST_F(Popup, EscapeClosesThePopupWithoutAChange)
{
    FileWrites writes(settingsFile());
    // Starts from a setting that is not the default, so a fall back to the defaults would show as
    // well as a new choice.
    menu().handleMenuResult(2);
    ASSERT_EQ(writes.count(), 1);
    const auto before = readBytes(settingsFile());

    // The down key highlights an entry first, so Escape has to drop a selection and not just an
    // untouched menu.
    menu().show();
    ASSERT_EQ(countPopupWindows(), 1);
    // A popup that loses the focus to another process closes the same way, with 0.
    for (int key : {juce::KeyPress::downKey, juce::KeyPress::escapeKey})
        if (auto* window = findPopupWindow())
            window->keyPressed(juce::KeyPress(key));
    ASSERT_TRUE(pumpUntil([] { return countPopupWindows() == 0; }));
    pumpMessages();

    EXPECT_EQ(writes.count(), 1);
    EXPECT_EQ(readBytes(settingsFile()), before);
    EXPECT_EQ(menu().knobMode, 2);
    EXPECT_EQ(menu().knobSensitivity, 3);
    EXPECT_EQ(menu().guiSize, 8);
}

TEST_F(Popup, APopupOpenWhenItsEditorGoesIsClosedAndDeliversNothing)
{
    menu().show();
    ASSERT_EQ(countPopupWindows(), 1);

    editor.reset();
    EXPECT_TRUE(pumpUntil([] { return countPopupWindows() == 0; }));
    // Gives a result that is still queued the chance to arrive; acting on it would create the
    // settings file.
    pumpMessages();
    EXPECT_FALSE(settingsFile().exists());
}

TEST_F(Popup, ClosingAnEditorLeavesAnotherEditorsMenuUsable)
{
    // Declared before its editor so that it is destroyed after it.
    auto otherProcessor = makeProcessor();
    auto other = makeEditor(*otherProcessor);
    editor.reset();

    // menu() belongs to the editor that is gone, so the other menu is passed in.
    choose(other->menu, 1, 1);
    EXPECT_EQ(other->menu.knobMode, 2);
}
