// A long run of the processor under random host actions from several threads at once, for the
// sanitizer builds (scripts/soak.sh). Not part of the test suite: it runs for minutes. The seed it
// prints gives every thread the same sequence of actions again; how they interleave still depends
// on timing, so a replay makes a finding likely rather than certain.
//
//   tessivo_soak [--minutes M] [--seed N]
//
// Exit status: 0 when every check held, 1 when output samples were not finite, 2 for bad arguments,
// 3 when a thread made no progress for 10 s.

#include "SoakAudioThread.h"
#include "SoakCounts.h"
#include "SoakHostThread.h"
#include "SoakLibrary.h"
#include "SoakMessageActions.h"
#include "SoakWatchdog.h"

#include "PluginProcessor.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr double stallSeconds = 10.0;

struct SoakOptions
{
    double minutes = 10.0;
    std::int64_t seed = 0;
};

std::optional<SoakOptions> parseOptions (int argc, char** argv)
{
    SoakOptions options;
    options.seed = juce::Time::currentTimeMillis() % 1000000000;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String argument (argv[i]);
        if (i + 1 >= argc)
            return std::nullopt;
        const juce::String value (argv[++i]);
        if (argument == "--minutes" && value.containsOnly ("0123456789.") && value.getDoubleValue() > 0.0)
            options.minutes = value.getDoubleValue();
        else if (argument == "--seed" && value.containsOnly ("-0123456789") && value.isNotEmpty())
            options.seed = value.getLargeIntValue();
        else
            return std::nullopt;
    }
    return options;
}

Clock::duration secondsFrom (juce::Random& random, double low, double high)
{
    return std::chrono::duration_cast<Clock::duration> (std::chrono::duration<double> (low + (high - low) * random.nextDouble()));
}

void printReport (const SoakCounts& counts, const SoakAudioThread::Findings& findings, int numParameters)
{
    std::cout << "actions:\n";
    counts.print (std::cout);
    std::cout << "parameters automated: " << counts.numAutomated() << " of " << numParameters << "\n";

    const auto blocks = juce::jmax<std::int64_t> (1, counts.get (SoakCounts::blocks));
    std::cout << "worst block: " << findings.worstBlockMicroseconds << " us (" << findings.worstBlockSize << " samples, prepared for "
              << findings.worstBlockPreparedSize << " at " << findings.worstBlockRate << " Hz); mean "
              << findings.totalMicroseconds / (double) blocks << " us; worst real-time block: " << findings.worstRealtimeBlockMicroseconds
              << " us\n";
    std::cout << "output peak: " << findings.peak << "\n";
    std::cout << "longest close of an instance while it loaded: " << counts.getWorstCloseMicroseconds() / 1000.0 << " ms\n";

    if (findings.nonFiniteBlocks > 0)
        std::cout << "FAILED: " << findings.nonFiniteBlocks << " blocks held samples that are not finite; the first was block "
                  << findings.firstNonFiniteBlock << " at sample " << findings.firstNonFiniteSample << " of "
                  << findings.firstNonFiniteBlockSize << " (prepared for " << findings.firstNonFinitePreparedSize << " at "
                  << findings.firstNonFiniteRate << " Hz)\n";
}

/** Runs the soak; returns the exit status. */
int soak (const SoakOptions& options)
{
    SoakLibrary library;
    SoakCounts counts;
    juce::Random phases (options.seed * 3 + 4);

    Tessivo_DorvexAudioProcessor processor;
    processor.getLibrary().setFolder (library.root());

    SoakWatchdog::Heartbeat audioBeat ("audio thread"), messageBeat ("message thread");
    SoakAudioThread audio (processor, counts, audioBeat, options.seed);
    SoakHostThread host (processor, library, counts, options.seed);
    SoakMessageActions actions (processor, library, counts, options.seed);
    SoakWatchdog watchdog ({&audioBeat, &messageBeat}, stallSeconds,
                           [&] (const SoakWatchdog::Heartbeat& heartbeat, double seconds)
                           {
                               std::cout << "FAILED: the " << heartbeat.name << " made no progress for " << seconds
                                         << " s; the message thread was in " << actions.currentAction() << " (seed " << options.seed << ")"
                                         << std::endl;
                               counts.print (std::cout);
                               std::cout.flush();
                               std::_Exit (3);
                           });

    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration> (std::chrono::duration<double> (options.minutes * 60.0));
    actions.restartPlayback (audio);
    host.start();
    auto phaseEnd = Clock::now() + secondsFrom (phases, 0.2, 2.0);

    while (Clock::now() < end)
    {
        // The message loop runs the parameter tree's write-back, delayed loads and the editor's timers.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1 + phases.nextInt (5));
        actions.runRandomAction();
        messageBeat.beat();

        if (Clock::now() >= phaseEnd)
        {
            actions.restartPlayback (audio);
            audioBeat.beat(); // the pause for preparing is not a stall
            phaseEnd = Clock::now() + secondsFrom (phases, 0.2, 2.0);
        }
    }

    host.stop();
    audio.stop();
    actions.closeEditor();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200); // delayed loads still pending

    printReport (counts, audio.getFindings(), processor.getParameters().size());
    return audio.getFindings().nonFiniteBlocks > 0 ? 1 : 0;
}
} // namespace

int main (int argc, char** argv)
{
    const auto options = parseOptions (argc, argv);
    if (! options)
    {
        std::cerr << "usage: tessivo_soak [--minutes M] [--seed N]\n";
        return 2;
    }

    std::cout << "soak: seed " << options->seed << ", " << options->minutes << " min" << std::endl;
    juce::ScopedJuceInitialiser_GUI gui;
    const int status = soak (*options);
    std::cout << (status == 0 ? "soak: passed" : "soak: FAILED") << " (seed " << options->seed << ")" << std::endl;
    return status;
}
