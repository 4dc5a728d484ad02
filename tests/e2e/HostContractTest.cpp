// Hosts that break the VST2 contract: shared or missing output buffers, blocks longer than
// announced, swapped channels, process calls after a suspend. The plug-in must neither crash
// nor mix up its channels.

#include "PluginFixture.h"
#include "Signals.h"

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace PMA::E2E
{
namespace
{

constexpr int announcedBlock = 512;

template <typename Sample> std::vector<Sample> tone(int numSamples, double frequency)
{
    const auto samples = Signals::sine(frequency, 0.5, 48000.0, numSamples);
    return std::vector<Sample>(samples.begin(), samples.end());
}

template <typename Sample> struct Stereo
{
    std::vector<Sample> left, right;
};

class HostContractTest : public PluginTest
{
protected:
    // Every instance is driven alike up to the block under test, so that outputs can be
    // compared sample for sample.
    static void prepare(HostedEffect& instance, bool useDouble)
    {
        instance.setSampleRate(48000.0);
        instance.setBlockSize(announcedBlock);
        instance.setProcessPrecision(useDouble);
        instance.resume();
        instance.setParameter(lowCut, 0.5f);
        instance.setParameter(hiCut, 0.3f);
    }

    // A new instance in place of the current one, prepared.
    void fresh(bool useDouble = false)
    {
        SetUp();
        prepare(*effect, useDouble);
    }

    // What a host that keeps the contract gets for these inputs: each channel in its own
    // buffer, processed in place.
    template <typename Sample> Stereo<Sample> reference(const Stereo<Sample>& input, bool useDouble)
    {
        std::string error;
        auto other = HostedEffect::load(pluginPath(), error);
        EXPECT_NE(other, nullptr) << error;
        prepare(*other, useDouble);
        Stereo<Sample> output = input;
        Sample* channels[] = {output.left.data(), output.right.data()};
        other->processAsGiven(channels, channels, static_cast<int>(output.left.size()));
        return output;
    }
};

TEST_F(HostContractTest, SharedMissingAndSwappedBuffersGiveEachChannelItsOwnResult)
{
    // The buffers a host hands over: one that holds the left input, one the right, a spare.
    enum Buffer
    {
        leftIn,
        rightIn,
        spare,
        none
    };
    const struct
    {
        const char* what;
        Buffer inputs[2], outputs[2];
        Buffer leftResult, rightResult; // where each channel's output must end up
    } cases[] = {
        {"both outputs in one buffer: it holds the last channel, the right",
         {leftIn, rightIn},
         {spare, spare},
         none,
         spare},
        {"no right output", {leftIn, rightIn}, {leftIn, none}, leftIn, none},
        {"each output is the other channel's input", {leftIn, rightIn}, {rightIn, leftIn}, rightIn, leftIn},
    };

    for (const int numSamples : {announcedBlock, 8192})
    {
        const Stereo<float> input{tone<float>(numSamples, 440.0), tone<float>(numSamples, 3000.0)};
        const auto expected = reference(input, false);
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message()
                         << c.what << ", " << numSamples << " samples after announcing " << announcedBlock);
            fresh();
            std::vector<float> buffers[] = {input.left, input.right,
                                            std::vector<float>(static_cast<size_t>(numSamples), 0.0f)};
            const auto pointer = [&buffers](Buffer b) { return b == none ? nullptr : buffers[b].data(); };
            float* ins[] = {pointer(c.inputs[0]), pointer(c.inputs[1])};
            float* outs[] = {pointer(c.outputs[0]), pointer(c.outputs[1])};
            effect->processAsGiven(ins, outs, numSamples);
            if (c.leftResult != none)
            {
                EXPECT_EQ(buffers[c.leftResult], expected.left);
            }
            if (c.rightResult != none)
            {
                EXPECT_EQ(buffers[c.rightResult], expected.right);
            }
        }
    }
}

TEST_F(HostContractTest, SwappedBuffersInDoublePrecision)
{
    const Stereo<double> input{tone<double>(8192, 440.0), tone<double>(8192, 3000.0)};
    const auto expected = reference(input, true);
    prepare(*effect, true);
    auto a = input.left, b = input.right;
    double* ins[] = {a.data(), b.data()};
    double* outs[] = {b.data(), a.data()};
    effect->processAsGiven(ins, outs, 8192);
    EXPECT_EQ(b, expected.left);
    EXPECT_EQ(a, expected.right);
}

TEST_F(HostContractTest, ProcessCallsAfterASuspendGiveSilenceUntilTheNextResume)
{
    start(48000.0, announcedBlock);
    effect->suspend();
    auto left = tone<float>(announcedBlock, 440.0), right = tone<float>(announcedBlock, 3000.0);
    float* channels[] = {left.data(), right.data()};
    effect->processAsGiven(channels, channels, announcedBlock);
    EXPECT_EQ(left, std::vector<float>(announcedBlock, 0.0f));
    EXPECT_EQ(right, std::vector<float>(announcedBlock, 0.0f));

    effect->resume();
    left = tone<float>(4 * announcedBlock, 440.0);
    right = tone<float>(4 * announcedBlock, 3000.0);
    float* again[] = {left.data(), right.data()};
    effect->processAsGiven(again, again, 4 * announcedBlock);
    EXPECT_GT(std::abs(left.back()) + std::abs(right.back()), 0.0f) << "plays again";
}

TEST_F(HostContractTest, AProcessCallRacingASuspendIsSafe)
{
    start(48000.0, announcedBlock);
    std::atomic<bool> suspended{false};
    std::thread audio(
        [this, &suspended]
        {
            std::vector<float> left(announcedBlock, 0.25f), right(announcedBlock, -0.25f);
            float* channels[] = {left.data(), right.data()};
            // Keeps calling after the suspend, as a host's audio thread that has not noticed.
            for (int afterSuspend = 0; afterSuspend < 50;)
            {
                effect->processAsGiven(channels, channels, announcedBlock);
                if (suspended)
                    ++afterSuspend;
            }
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    effect->suspend();
    suspended = true;
    audio.join();
}

} // namespace
} // namespace PMA::E2E
