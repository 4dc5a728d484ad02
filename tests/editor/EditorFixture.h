#pragma once

#include "Knob.h"
#include "KolbrinEditor.h"
#include "KolbrinProcessor.h"
#include "MessagePump.h"
#include "Toggle.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace EditorTesting
{

// Drives a component through its window the way a real mouse does, so hit testing, listener
// registrations and click counting are JUCE's own. Each gesture starts well after the last one,
// so separate clicks are never taken for a double click.
class Mouse
{
public:
    explicit Mouse(juce::Component& windowComponent) : window(windowComponent) {}

    void press(juce::Point<int> at, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier)
    {
        clock += 1000;
        send(at, button);
    }
    void moveWhilePressed(juce::Point<int> to,
                          juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier)
    {
        clock += 20;
        send(to, button);
    }
    void release(juce::Point<int> at)
    {
        clock += 20;
        send(at, {});
    }
    void click(juce::Point<int> at, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier)
    {
        press(at, button);
        release(at);
    }
    void doubleClick(juce::Point<int> at)
    {
        click(at);
        clock += 50;
        send(at, juce::ModifierKeys::leftButtonModifier);
        release(at);
    }
    void drag(juce::Point<int> from, juce::Point<int> to)
    {
        press(from);
        moveWhilePressed((from + to) / 2);
        moveWhilePressed(to);
        release(to);
    }
    // Moves away without a button, so the next test's mouse starts from nowhere in particular.
    void leave()
    {
        clock += 1000;
        send({-100, -100}, {});
    }

private:
    void send(juce::Point<int> at, juce::ModifierKeys mods)
    {
        auto* peer = window.getPeer();
        ASSERT_NE(peer, nullptr);
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at.toFloat(), mods,
                               juce::MouseInputSource::defaultPressure, 0.0f, clock);
    }

    juce::Component& window;
    static inline juce::int64 clock = juce::Time::currentTimeMillis();
};

// A processor with an open editor, destroyed in the host's order: editor first.
class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override { openEditor(); }
    void TearDown() override { closeEditor(); }

    void openEditor()
    {
        editor.reset(dynamic_cast<PMA::KolbrinEditor*>(processor.createEditorIfNeeded()));
        ASSERT_NE(editor, nullptr);
    }

    void closeEditor()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        pumpMessages();
        // What a plug-in wrapper does before it deletes an editor.
        if (editor != nullptr)
            processor.editorBeingDeleted(editor.get());
        editor.reset();
        pumpMessages();
    }

    // Puts the editor in a window of its own so that mouse events can reach it.
    Mouse showOnDesktop()
    {
        editor->addToDesktop(0);
        editor->setVisible(true);
        return Mouse(*editor);
    }

    PMA::Knob& knob(int index) { return *dynamic_cast<PMA::Knob*>(editor->knobs[index]); }
    PMA::Toggle& powerSwitch() { return *dynamic_cast<PMA::Toggle*>(editor->toggles[0]); }
    juce::RangedAudioParameter& parameter(const char* id) { return *processor.apvts.getParameter(id); }
    float raw(const char* id) { return processor.apvts.getRawParameterValue(id)->load(); }

    // Lets the processor take program changes, as it does once the host has run audio.
    void runOneBlock()
    {
        processor.prepareToPlay(48000.0, 64);
        juce::AudioBuffer<float> buffer(2, 64);
        buffer.clear();
        juce::MidiBuffer midi;
        processor.processBlock(buffer, midi);
    }

    PMA::KolbrinProcessor processor;
    std::unique_ptr<PMA::KolbrinEditor> editor;
};

} // namespace EditorTesting
