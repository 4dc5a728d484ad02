// The sound follows the parameters whatever preparations came before: measured through the
// real processor and its signal processing.

#include "KolbrinProcessor.h"
#include "LadderDesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace
{

constexpr double pi = 3.141592653589793;

// Level change of a 1 kHz sine through the processor at 48 kHz, in dB, after half a second
// for the crossfade and the filter to settle.
double levelChangeAt1kHz(PMA::KolbrinProcessor& processor)
{
    constexpr int blockSize = 480;
    constexpr int settleBlocks = 50;
    constexpr int measureBlocks = 20;
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;

    double inputEnergy = 0.0;
    double outputEnergy = 0.0;
    for (int block = 0; block < settleBlocks + measureBlocks; ++block)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            const auto x =
                static_cast<float>(0.5 * std::sin(2.0 * pi * 1000.0 * (block * blockSize + i) / 48000.0));
            buffer.setSample(0, i, x);
            buffer.setSample(1, i, x);
            if (block >= settleBlocks)
                inputEnergy += static_cast<double>(x) * x;
        }
        processor.processBlock(buffer, midi);
        if (block >= settleBlocks)
            for (int i = 0; i < blockSize; ++i)
                outputEnergy += static_cast<double>(buffer.getSample(0, i)) * buffer.getSample(0, i);
    }
    return 10.0 * std::log10(outputEnergy / inputEnergy);
}

double designedLevelAt1kHz(int lowCut, int hiCut, int impedance)
{
    const auto design = PMA::designLadder(lowCut, hiCut, impedance, 48000.0, 4);
    const auto zInv = std::polar(1.0, -2.0 * pi * 1000.0 / 192000.0);
    std::complex<double> h = 1.0;
    for (const auto& s : design.sections)
        h *= (s.b0 + zInv * (s.b1 + zInv * s.b2)) / (1.0 + zInv * (s.a1 + zInv * s.a2));
    return 20.0 * std::log10(std::abs(h));
}

TEST(PreparationSequence, TelephoneSoundsLikeTelephoneAfterAPreparationAtZeroHertz)
{
    PMA::KolbrinProcessor processor;
    juce::AudioBuffer<float> silence(2, 512);
    silence.clear();
    juce::MidiBuffer midi;

    processor.prepareToPlay(0.0, 512);
    processor.processBlock(silence, midi);
    processor.setCurrentProgram(3); // "Telephone": LowCut 1500 CPS, HiCut 1.5 KCS
    processor.processBlock(silence, midi);

    processor.prepareToPlay(48000.0, 512);
    const double expected = designedLevelAt1kHz(9, 0, 0);
    ASSERT_NEAR(expected, -13.14, 0.01);
    EXPECT_NEAR(levelChangeAt1kHz(processor), expected, 0.01);
}

} // namespace
