/*
 * Opens a plug-in's editor in a host window, keeps it running for a set time and closes it again,
 * for as many cycles as the options ask. The effect is loaded, set up and resumed once, before the
 * first cycle. With audio on, a second thread processes blocks on the same effect while the main
 * thread serves the editor. Exit code 2 stands for bad arguments and 1 for a failed step; a failed
 * screenshot is only counted, so the remaining cycles still run.
 */
#include "EditorCommand.h"

#include "HostWindow.h"
#include "HostedEffect.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace PMA
{

namespace
{
using namespace std::chrono_literals;

constexpr auto idleInterval = 20ms;

// The defaults mean one cycle of half a second without audio. An empty file name means that no
// such picture is taken.
struct EditorOptions
{
    std::string pluginPath;
    std::string screenshot;
    std::string aboutScreenshot;
    int cycles = 1;
    int holdMilliseconds = 500;
    bool audio = false;
};

bool parseOptions(int numArgs, char** args, EditorOptions& options, std::string& error)
{
    if (numArgs < 1)
    {
        error = "no plug-in given";
        return false;
    }
    options.pluginPath = args[0];
    for (int i = 1; i < numArgs; ++i)
    {
        const std::string option = args[i];
        // An option that lacks its value at the end of the line matches no branch below and lands
        // in the final else, hence "unknown or incomplete".
        const bool hasValue = i + 1 < numArgs;
        if (option == "--audio")
            options.audio = true;
        else if (option == "--screenshot" && hasValue)
            options.screenshot = args[++i];
        else if (option == "--about-screenshot" && hasValue)
            options.aboutScreenshot = args[++i];
        else if (option == "--cycles" && hasValue)
            options.cycles = std::atoi(args[++i]);
        else if (option == "--hold" && hasValue)
            options.holdMilliseconds = std::atoi(args[++i]);
        else
        {
            error = "unknown or incomplete option " + option;
            return false;
        }
    }
    // atoi gives 0 for text without a number, so "--cycles x" is turned down here. A hold of 0 is
    // allowed.
    if (options.cycles < 1 || options.holdMilliseconds < 0)
    {
        error = "--cycles needs at least 1 and --hold a time in milliseconds";
        return false;
    }
    return true;
}

// Runs the host's side of the message loop for a while, as a host's idle timer does.
void idleFor(HostedEffect& effect, HostWindow& window, std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    // The check comes last, so even a duration of 0 gives the editor one idle call. The steady
    // clock keeps the wait unaffected by changes to the system time.
    do
    {
        effect.idle();
        window.drainEvents();
        std::this_thread::sleep_for(idleInterval);
    } while (std::chrono::steady_clock::now() < end);
}

// Stereo blocks of a quiet tone, block after block, until told to stop.
class AudioThread
{
public:
    // The thread starts in the body, when the other members are already set up, because run reads
    // them at once. The effect must outlive this object.
    explicit AudioThread(HostedEffect& effectToRun) : effect(effectToRun)
    {
        thread = std::thread([this] { run(); });
    }
    // Setting the flag lets the loop finish its current block. The join is required, since
    // destroying a std::thread that is still joinable ends the process.
    ~AudioThread()
    {
        stop = true;
        thread.join();
    }
    long blocks() const { return blockCount; }

private:
    void run()
    {
        // The buffers are sized once from this value, so the block size must not change while the
        // thread runs.
        const int blockSize = effect.getBlockSize();
        std::vector<float> left((size_t)blockSize), right((size_t)blockSize);
        float* channels[] = {left.data(), right.data()};
        double phase = 0.0;
        while (!stop)
        {
            // The tone is written anew for every block because process gets the same buffers for
            // input and output. The phase carries on between blocks, which avoids a jump at their
            // borders.
            for (int i = 0; i < blockSize; ++i)
            {
                left[(size_t)i] = right[(size_t)i] = 0.1f * (float)std::sin(phase);
                phase += 2.0 * 3.141592653589793 * 440.0 / effect.getSampleRate();
            }
            effect.process(channels, 2, blockSize);
            // Counted after process returns, so a count above zero proves a finished block. The
            // sleep that follows is a quarter of the block's length: 256 samples at 48000 Hz last
            // 5333 microseconds, so it waits 1333.
            ++blockCount;
            // Roughly the pace of a real device, so the editor thread is not starved.
            std::this_thread::sleep_for(
                std::chrono::microseconds((long)(1.0e6 * blockSize / effect.getSampleRate() / 4.0)));
        }
    }

    HostedEffect& effect;
    // Atomic, like the counter, because one thread writes while the other reads.
    std::atomic<bool> stop{false};
    std::atomic<long> blockCount{0};
    std::thread thread;
};

// The effect answers by pointing rect at a rectangle of its own. A zero result or a pointer left
// null counts as failure, and width and height then stay untouched.
bool editorSize(HostedEffect& effect, int& width, int& height)
{
    Vst2::ERect* rect = nullptr;
    if (effect.dispatch(Vst2::effEditGetRect, 0, 0, &rect) == 0 || rect == nullptr)
        return false;
    width = rect->right - rect->left;
    height = rect->bottom - rect->top;
    return true;
}
} // namespace

int runEditorCommand(int numArgs, char** args, std::ostream& out)
{
    // Has to come before the plug-in is loaded, as XInitThreads must precede other Xlib calls in
    // the process.
    prepareXlibForPlugins();

    EditorOptions options;
    std::string error;
    if (!parseOptions(numArgs, args, options, error))
    {
        std::cerr
            << "kolbrin-host editor: " << error << "\n"
            << "usage: kolbrin-host editor PLUGIN [--screenshot FILE.png] [--about-screenshot FILE.png]\n"
            << "                            [--cycles N] [--hold MILLISECONDS] [--audio]\n";
        return 2;
    }

    auto effect = HostedEffect::load(options.pluginPath, error);
    if (effect == nullptr)
    {
        std::cerr << "kolbrin-host editor: " << error << "\n";
        return 1;
    }
    if ((effect->effect().flags & Vst2::effFlagsHasEditor) == 0)
    {
        std::cerr << "kolbrin-host editor: the plug-in has no editor\n";
        return 1;
    }

    effect->setSampleRate(48000.0);
    effect->setBlockSize(256);
    effect->resume();
    // Declared after the effect so that it is destroyed first: on the early returns below, the
    // audio thread is joined before the effect goes away.
    std::unique_ptr<AudioThread> audio;
    if (options.audio)
        audio = std::make_unique<AudioThread>(*effect);

    int failures = 0;
    for (int cycle = 1; cycle <= options.cycles; ++cycle)
    {
        int width = 0, height = 0;
        if (!editorSize(*effect, width, height))
        {
            std::cerr << "kolbrin-host editor: effEditGetRect gave no size\n";
            return 1;
        }
        if (cycle == 1)
            out << "editor size: " << width << " x " << height << "\n";

        auto window = HostWindow::open(width, height, "Kolbrin (kolbrin-host)", error);
        if (window == nullptr)
        {
            std::cerr << "kolbrin-host editor: " << error << "\n";
            return 1;
        }
        if (effect->dispatch(Vst2::effEditOpen, 0, 0, reinterpret_cast<void*>(window->id())) == 0)
        {
            std::cerr << "kolbrin-host editor: effEditOpen refused\n";
            return 1;
        }
        // The hold also gives the editor time to draw itself before a screenshot is taken.
        idleFor(*effect, *window, std::chrono::milliseconds(options.holdMilliseconds));

        if (cycle == 1 && !options.screenshot.empty())
        {
            if (window->saveScreenshot(options.screenshot, error))
                out << "screenshot: " << options.screenshot << "\n";
            else
            {
                std::cerr << "kolbrin-host editor: " << error << "\n";
                ++failures;
            }
        }
        if (cycle == 1 && !options.aboutScreenshot.empty())
        {
            // The hotspot over the maker's badge brings the About panel to the front.
            window->click(72, 120);
            // Leaves time for the click to be handled and the panel to be painted before the
            // picture.
            idleFor(*effect, *window, 300ms);
            if (window->saveScreenshot(options.aboutScreenshot, error))
                out << "about screenshot: " << options.aboutScreenshot << "\n";
            else
            {
                std::cerr << "kolbrin-host editor: " << error << "\n";
                ++failures;
            }
        }

        // The editor was opened inside this window, so it is closed before the window is
        // destroyed.
        effect->dispatch(Vst2::effEditClose);
        effect->idle();
        window.reset();
    }
    out << "editor opened and closed " << options.cycles << (options.cycles == 1 ? " time" : " times")
        << "\n";

    if (audio != nullptr)
    {
        // Read before the reset, which destroys the counter together with the thread. The reset
        // also joins the thread, so no block is being processed when suspend is called.
        const long blocks = audio->blocks();
        audio.reset();
        out << "audio blocks processed meanwhile: " << blocks << "\n";
        if (blocks == 0)
        {
            std::cerr << "kolbrin-host editor: the audio thread processed nothing\n";
            ++failures;
        }
    }
    effect->suspend();
    return failures == 0 ? 0 : 1;
}

} // namespace PMA
