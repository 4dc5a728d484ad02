/*
 * Checks the four choice parameters from the host's side and follows their values down to the
 * signal processing. The host works with normalised values, while the processor compares raw
 * choice indices with the last ones it saw and passes on those that differ, once per block.
 * Because the comparison happens in processBlock, several host changes between two blocks collapse
 * into one push. Indices 0 to 3 stand for Pow, LowCut, HiCut and Z throughout.
 */
#include "ProcessorFixture.h"

namespace
{
struct HookRecorder : PMA::KolbrinProcessor
{
    // Keeps the arguments in the same form as RecordingDsp::pushes, so the two lists can be
    // compared directly.
    void onParameterChanged(int index, float rawValue) override { hooks.emplace_back(index, rawValue); }
    std::vector<std::pair<int, float>> hooks;
};
} // namespace

TEST(Parameters, TheHostSeesFourChoiceParametersInIndexOrder)
{
    struct Expected
    {
        const char* id;
        int numChoices;
        int defaultIndex;
        const char* defaultText;
    };
    const Expected expected[] = {
        {"Pow", 2, 1, "On"}, {"LowCut", 11, 0, "Off"}, {"HiCut", 11, 10, "Off"}, {"Z", 2, 0, "500 Ohm"}};

    PMA::KolbrinProcessor processor;
    const auto& parameters = processor.getParameters();
    ASSERT_EQ(parameters.size(), 4);
    for (int i = 0; i < 4; ++i)
    {
        auto* choice = dynamic_cast<juce::AudioParameterChoice*>(parameters[i]);
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->getParameterID(), expected[i].id);
        EXPECT_EQ(choice->getName(100), expected[i].id);
        EXPECT_EQ(choice->getLabel(), "");
        EXPECT_EQ(choice->choices.size(), expected[i].numChoices);
        EXPECT_EQ(choice->getIndex(), expected[i].defaultIndex);
        EXPECT_EQ(choice->getCurrentValueAsText(), expected[i].defaultText);
        EXPECT_EQ(choice->getVersionHint(), 1);
        EXPECT_TRUE(choice->isAutomatable());
        EXPECT_EQ(processor.paramIDs[i], expected[i].id);
        // The remembered values start at the defaults, which is why a first block with untouched
        // parameters finds nothing to push.
        EXPECT_EQ(processor.lastParamValues[i], static_cast<float>(expected[i].defaultIndex));
        // This compares addresses, not values: the cached pointer must refer to the very atomic
        // that the parameter store updates.
        EXPECT_EQ(processor.rawParamValues[i], processor.apvts.getRawParameterValue(expected[i].id));
    }
}

TEST(Parameters, NormalisedValuesReadAsTheirChoiceTexts)
{
    PMA::KolbrinProcessor processor;
    auto text = [&](int index, float normalised)
    { return processor.getParameters()[index]->getText(normalised, 100); };
    EXPECT_EQ(text(0, 1.0f), "On");
    EXPECT_EQ(text(0, 0.0f), "Off");
    // With eleven choices the index is the normalised value times ten, so 0.5 selects index 5 and,
    // further down, 0.8 selects index 8.
    EXPECT_EQ(text(1, 0.5f), "250 CPS");
    EXPECT_EQ(text(1, 1.0f), "2000 CPS");
    EXPECT_EQ(text(2, 0.0f), "1.5 KCS");
    EXPECT_EQ(text(2, 0.8f), "12 KCS");
    EXPECT_EQ(text(3, 0.0f), "500 Ohm");
    EXPECT_EQ(text(3, 1.0f), "600 Ohm");
}

TEST(Parameters, EachBlockPushesOnlyWhatMovedAndTheLastValueWins)
{
    HookRecorder processor;
    auto recorder = std::make_unique<RecordingDsp>(processor);
    // The plain pointer is taken before ownership moves into the processor and stays valid for as
    // long as the processor keeps this recorder.
    auto* dsp = recorder.get();
    processor.dsp = std::move(recorder);
    processor.prepareToPlay(48000.0, 256);

    juce::AudioBuffer<float> buffer(2, 16);
    juce::MidiBuffer midi;
    processor.processBlock(buffer, midi);
    // The first preparation does not force a push, and the values still equal the remembered
    // defaults.
    EXPECT_TRUE(dsp->pushes.empty());

    processor.apvts.getParameter("LowCut")->setValueNotifyingHost(0.5f);
    processor.processBlock(buffer, midi);
    const std::vector<std::pair<int, float>> lowCut = {{1, 5.0f}};
    EXPECT_EQ(dsp->pushes, lowCut);
    EXPECT_EQ(processor.hooks, lowCut);

    dsp->pushes.clear();
    // The two calls select indices 2 and then 7 with no block between them, so only 7 is ever seen
    // by the comparison.
    processor.apvts.getParameter("HiCut")->setValueNotifyingHost(0.2f);
    processor.apvts.getParameter("HiCut")->setValueNotifyingHost(0.7f);
    processor.processBlock(buffer, midi);
    EXPECT_EQ(dsp->pushes, (std::vector<std::pair<int, float>>{{2, 7.0f}}));

    dsp->pushes.clear();
    processor.processBlock(buffer, midi);
    EXPECT_TRUE(dsp->pushes.empty());
}

TEST(Parameters, SetParameterValueIsOneCompleteGesture)
{
    struct GestureListener : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged(int, float value) override { events.add("value " + juce::String(value)); }
        void parameterGestureChanged(int, bool starting) override { events.add(starting ? "begin" : "end"); }
        juce::StringArray events;
    };

    RecordingProcessor p;
    GestureListener listener;
    p.parameter("Z").addListener(&listener);
    p.processor.setParameterValue(3, 1.0f);
    // The listener is destroyed before the processor, as it was declared later, so it must be
    // unregistered first.
    p.parameter("Z").removeListener(&listener);

    // An out-of-range index into a StringArray yields an empty string, so an empty event list
    // makes these checks fail instead of crashing.
    EXPECT_EQ(listener.events[0], "begin");
    EXPECT_EQ(listener.events[listener.events.size() - 1], "end");
    EXPECT_TRUE(listener.events.contains("value 1"));
    EXPECT_EQ(p.raw("Z"), 1.0f);

    p.processor.setParameterValue(7, 1.0f); // no such parameter: nothing happens
    p.processor.setParameterValue(-1, 1.0f);
}
