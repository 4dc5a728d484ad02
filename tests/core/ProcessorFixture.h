/*
 * Gives tests a real processor whose signal processing is swapped for a recorder, along with
 * helpers that run silent blocks and look up parameters by ID.
 */
#pragma once

#include "KolbrinProcessor.h"
#include "RecordingDsp.h"

#include <gtest/gtest.h>

#include <memory>

// A product processor whose signal processing is replaced by a recorder.
struct RecordingProcessor
{
    RecordingProcessor()
    {
        auto recorder = std::make_unique<RecordingDsp>(processor);
        // The pointer must be read before the move, which leaves the local unique_ptr empty.
        dsp = recorder.get();
        processor.dsp = std::move(recorder);
    }

    void processBlock(int numSamples = 64, int numChannels = 2)
    {
        juce::AudioBuffer<float> buffer(numChannels, numSamples);
        buffer.clear();
        juce::MidiBuffer midi;
        processor.processBlock(buffer, midi);
    }

    void processBypassedBlock(int numSamples = 64, int numChannels = 2)
    {
        juce::AudioBuffer<float> buffer(numChannels, numSamples);
        buffer.clear();
        juce::MidiBuffer midi;
        processor.processBlockBypassed(buffer, midi);
    }

    // The ID must exist, since the lookup gives null for an unknown one and the result is
    // dereferenced.
    juce::RangedAudioParameter& parameter(const char* id) { return *processor.apvts.getParameter(id); }
    float raw(const char* id) { return processor.apvts.getRawParameterValue(id)->load(); }

    PMA::KolbrinProcessor processor;
    RecordingDsp* dsp = nullptr;
};
