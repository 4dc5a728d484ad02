#pragma once

#include "HostedEffect.h"
#include "KolbrinParameterTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace PMA::E2E
{

// The plug-in library under test: the one the build made, unless KOLBRIN_PLUGIN names
// another (a cross-built library, say).
std::string pluginPath();

// A freshly loaded instance of the real plug-in, driven through its VST2 entry point.
class PluginTest : public ::testing::Test
{
protected:
    void SetUp() override;

    // What a host does before playing: rate, block size, precision, resume; then it waits
    // for the effect's delay report and plays one silent block, after which the effect
    // honours program requests.
    void start(double sampleRate = 48000.0, int blockSize = 512, bool useDouble = false);

    void playSilence(int numSamples, bool useDouble = false);

    std::unique_ptr<HostedEffect> effect;
};

// The parameters by their host index.
using KolbrinParameters::hiCut;
using KolbrinParameters::impedance;
using KolbrinParameters::lowCut;
using KolbrinParameters::pow;

} // namespace PMA::E2E
