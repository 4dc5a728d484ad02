#include "EditorFixture.h"

using namespace EditorTesting;

class MenuOpening : public EditorTest
{
protected:
    // Top-level windows that JUCE shows for a popup menu (it names them "menu").
    static int countPopupWindows()
    {
        auto& desktop = juce::Desktop::getInstance();
        int count = 0;
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* window = desktop.getComponent(i); window->getName() == "menu" && window->isVisible())
                ++count;
        return count;
    }

    // Closes every open popup and tells whether there was one.
    bool closeMenus()
    {
        // The answer has to be taken here, before pumping, because the dismissal finishes through
        // posted messages.
        const bool wereOpen = juce::PopupMenu::dismissAllActiveMenus();
        pumpMessages();
        return wereOpen;
    }

    bool rightClickOpensTheMenu(juce::Point<int> at, juce::ModifierKeys button)
    {
        auto mouse = showOnDesktop();
        mouse.click(at, button);
        mouse.leave();
        return closeMenus();
    }
};

TEST_F(MenuOpening, RightReleaseWhereTheEditorItselfGetsIt)
{
    const auto right = juce::ModifierKeys::rightButtonModifier;
    const auto left = juce::ModifierKeys::leftButtonModifier;
    // The knob and switch points are the centres of those controls: the low-cut knob at 396, 60
    // with size 120 gives 456, 120. A right click there goes to the control, and no menu is
    // expected.
    const struct
    {
        const char* where;
        juce::Point<int> at;
        juce::ModifierKeys button;
        bool opens;
    } cases[] = {
        {"background, right", {650, 30}, right, true},     {"background, left", {650, 30}, left, false},
        {"bottom bar, right", {600, 255}, right, true},    {"bottom bar, left", {600, 255}, left, false},
        {"low-cut knob, right", {456, 120}, right, false}, {"load knob, right", {1024, 126}, right, false},
        {"power switch, right", {254, 128}, right, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rightClickOpensTheMenu(c.at, c.button), c.opens) << c.where;
}

TEST_F(MenuOpening, SettingsButtonOpensTheSameMenu)
{
    auto mouse = showOnDesktop();
    mouse.click(editor->settingsButton.getBounds().getCentre());
    mouse.leave();
    EXPECT_TRUE(closeMenus());
}

TEST_F(MenuOpening, ClosingTheEditorWithTheMenuOpen)
{
    auto mouse = showOnDesktop();
    mouse.click({650, 30}, juce::ModifierKeys::rightButtonModifier);
    mouse.leave();
    ASSERT_EQ(countPopupWindows(), 1) << "the right click opened no menu";

    processor.editorBeingDeleted(editor.get());
    editor.reset();
    pumpMessages();
    // The popup goes with its editor instead of lingering over the host's window.
    EXPECT_EQ(countPopupWindows(), 0);
    EXPECT_FALSE(closeMenus());

    // The processor goes on answering: a new editor opens and its menu works.
    openEditor();
    EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(0, 0, 1280, 266));
    EXPECT_TRUE(rightClickOpensTheMenu({650, 30}, juce::ModifierKeys::rightButtonModifier));
}
