/*
 * Gives each test its own plug-in instance, loaded from the path that pluginPath() picks. A test
 * that needs running audio calls start() next, whose closing silent block goes through the same
 * render() as the tests' signals.
 */
#include "PluginFixture.h"

#include "Rendering.h"

#include <cstdlib>

namespace PMA::E2E
{

std::string pluginPath()
{
    // A variable that is set but empty counts as unset.
    if (const char* path = std::getenv("KOLBRIN_PLUGIN"); path != nullptr && *path != '\0')
        return path;
    return KOLBRIN_PLUGIN_PATH;
}

void PluginTest::SetUp()
{
    std::string error;
    effect = HostedEffect::load(pluginPath(), error);
    ASSERT_NE(effect, nullptr) << pluginPath() << ": " << error;
}

void PluginTest::start(double sampleRate, int blockSize, bool useDouble)
{
    effect->setSampleRate(sampleRate);
    effect->setBlockSize(blockSize);
    effect->setProcessPrecision(useDouble);
    effect->resume();
    effect->waitForHostCalls(Vst2::audioMasterIOChanged, 1, std::chrono::seconds(2));
    playSilence(blockSize, useDouble);
}

void PluginTest::playSilence(int numSamples, bool useDouble)
{
    ChannelBuffers silence(2, std::vector<double>(static_cast<size_t>(numSamples), 0.0));
    render(*effect, silence, useDouble);
}

} // namespace PMA::E2E
