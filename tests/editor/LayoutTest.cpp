/*
 * Pins down the editor's fixed geometry, child order, parameter lookup, frame sizes and lifetime
 * against literal numbers. One table of expected bounds feeds a shared check, which runs on a
 * fresh editor and again after each attempt to resize it. Most tests work on the editor that the
 * fixture provides. The last one builds its own processor, because it creates and destroys editors
 * itself.
 */
#include "EditorFixture.h"

using namespace EditorTesting;

namespace
{
struct Placement
{
    const char* what;
    juce::Rectangle<int> bounds;
};

// Pairs expected bounds with pointers into the live editor, so the result must not outlive it.
// JUCE bounds are relative to the parent: the combo box sits at 0, 0 inside the preset selector,
// not at 780, 238.
std::vector<std::pair<Placement, juce::Component*>> placements(PMA::KolbrinEditor& e)
{
    return {
        {{"editor", {0, 0, 1280, 266}}, &e},
        {{"background", {0, 0, 1280, 237}}, &e.background},
        {{"banner", {2, 239, 171, 27}}, &e.bannerButton},
        {{"preset selector", {780, 238, 120, 20}}, &e.presetManager},
        {{"settings button", {1234, 238, 23, 27}}, &e.settingsButton},
        {{"about panel", {0, 0, 1280, 237}}, &e.about},
        {{"about hotspot", {17, 63, 110, 114}}, &e.aboutHotspot},
        {{"power switch", {214, 88, 80, 80}}, e.toggles[0]},
        {{"low-cut knob", {396, 60, 120, 120}}, e.knobs[0]},
        {{"high-cut knob", {759, 60, 120, 120}}, e.knobs[1]},
        {{"load knob", {974, 76, 100, 100}}, e.knobs[2]},
        {{"preset combo box", {0, 0, 120, 20}}, &e.presetManager.comboBox},
        {{"about picture", {0, 0, 1280, 237}}, &e.about.aboutBackground},
    };
}

void expectLayout(PMA::KolbrinEditor& e)
{
    for (const auto& [placement, component] : placements(e))
        EXPECT_EQ(component->getBounds(), placement.bounds) << placement.what;
}
} // namespace

class EditorLayout : public EditorTest
{
};

TEST_F(EditorLayout, EveryComponentHasItsPlace)
{
    EXPECT_EQ(editor->contentWidth, 1280);
    EXPECT_EQ(editor->contentHeight, 266);
    // The heights add up: 237 rows of background and 29 of bottom bar make 266.
    EXPECT_EQ(editor->bottomBarHeight, 29);
    expectLayout(*editor);
    EXPECT_FALSE(editor->isResizable());
}

TEST_F(EditorLayout, AnyOtherSizeSnapsBack)
{
    // The last size is exactly twice 1280 x 266, so even a resize that keeps the proportions has
    // to be undone.
    for (auto size : {juce::Point<int>(800, 600), juce::Point<int>(1, 1), juce::Point<int>(2560, 532)})
    {
        editor->setSize(size.x, size.y);
        expectLayout(*editor);
    }
    // This moves the editor as well. Its row in the table expects the origin 0, 0, so the position
    // has to come back along with the size.
    editor->setBounds(50, 60, 300, 200);
    expectLayout(*editor);
}

TEST_F(EditorLayout, StackingOrderFromBackToFront)
{
    // Child 0 is the rearmost. The about panel lies there with the same bounds as the background
    // in front of it, so it is covered although it counts as visible.
    std::vector<juce::Component*> expected = {
        &editor->about,        &editor->background,    &editor->bannerButton, &editor->settingsButton,
        &editor->aboutHotspot, &editor->presetManager, editor->toggles[0],    editor->knobs[0],
        editor->knobs[1],      editor->knobs[2]};
    // The loop below walks the expected list, so a surplus child would go unnoticed without this
    // check on the count.
    ASSERT_EQ(editor->getNumChildComponents(), (int)expected.size());
    for (int i = 0; i < (int)expected.size(); ++i)
    {
        EXPECT_EQ(editor->getChildComponent(i), expected[(size_t)i]) << "position " << i;
        EXPECT_TRUE(expected[(size_t)i]->isVisible()) << "position " << i;
    }
}

TEST_F(EditorLayout, ControlsNameTheirParametersForTheHost)
{
    const struct
    {
        juce::Component* control;
        const char* id;
        int index;
    } cases[] = {{editor->toggles[0], "Pow", 0},
                 {editor->knobs[0], "LowCut", 1},
                 {editor->knobs[1], "HiCut", 2},
                 {editor->knobs[2], "Z", 3}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.control->getComponentID(), c.id);
        EXPECT_EQ(editor->getControlParameterIndex(*c.control), c.index) << c.id;
    }

    for (juce::Component* other :
         std::initializer_list<juce::Component*>{&editor->background, &editor->about, &editor->aboutHotspot,
                                                 &editor->settingsButton, editor.get()})
        EXPECT_EQ(editor->getControlParameterIndex(*other), -1) << other->getName();

    // This component does carry an ID, but one that matches no parameter, so the lookup itself has
    // to answer -1.
    juce::Component stranger;
    stranger.setComponentID("NotAParameter");
    EXPECT_EQ(editor->getControlParameterIndex(stranger), -1);
}

TEST_F(EditorLayout, FramePiecesAreBuiltAsDescribed)
{
    EXPECT_EQ(editor->aboutHotspot.getName(), "TransparentButton");
    EXPECT_EQ(editor->about.getName(), "About");
    EXPECT_EQ(editor->about.aboutBackground.getName(), "AboutBackground");
    EXPECT_TRUE(editor->isOpaque());
    EXPECT_TRUE(editor->about.isOpaque());
    // Frames hold twice the pixels of the component's bounds: 46 x 54 for a button of 23 x 27, and
    // 342 x 54 for the banner of 171 x 27.
    EXPECT_EQ(editor->settingsButton.frameWidth, 46);
    EXPECT_EQ(editor->settingsButton.frameHeight, 54);
    EXPECT_EQ(editor->bannerButton.frameWidth, 342);
    EXPECT_EQ(editor->bannerButton.frameHeight, 54);
    // With no meters or lamps on this editor there is nothing for the timer callback to refresh,
    // and the timer is expected to stand still.
    EXPECT_FALSE(editor->isTimerRunning());
    EXPECT_EQ(editor->meters.size(), 0);
    EXPECT_EQ(editor->lamps.size(), 0);
    EXPECT_EQ(editor->choiceKnobs.size(), 0);
    ASSERT_EQ(editor->knobAttachments.size(), 3);
    ASSERT_EQ(editor->toggleAttachments.size(), 1);
}

TEST_F(EditorLayout, TheBottomBarIsBlack)
{
    // At scale 1.0 picture coordinates equal editor coordinates. The bar covers rows 237 to 265; x
    // = 1000 falls in the gap between the preset selector, which ends at 900, and the settings
    // button at 1234.
    const auto picture = editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
    // Between the banner and the preset selector nothing covers the bar.
    for (int x : {400, 600, 1000})
        for (int y : {240, 250, 265})
            EXPECT_EQ(picture.getPixelAt(x, y).getARGB(), 0xff000000u) << x << ", " << y;
}

TEST(EditorLifetime, ManyEditorsComeAndGoOnOneProcessor)
{
    PMA::KolbrinProcessor processor;
    for (int i = 0; i < 20; ++i)
    {
        // The caller owns the returned editor. The processor keeps a plain pointer to it, so
        // editorBeingDeleted has to come before the reset; otherwise the next round would be
        // handed the deleted editor.
        std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditorIfNeeded());
        ASSERT_NE(dynamic_cast<PMA::KolbrinEditor*>(editor.get()), nullptr);
        EXPECT_EQ(processor.getActiveEditor(), editor.get());
        processor.editorBeingDeleted(editor.get());
        editor.reset();
        EXPECT_EQ(processor.getActiveEditor(), nullptr);
    }
}
