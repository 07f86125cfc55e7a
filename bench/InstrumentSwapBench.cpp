// What instrument changes cost the audio thread: a loading thread switches between two instruments of
// three 12 s stereo zones every 10 ms while the audio thread plays a held note in 64-sample blocks at
// 48 kHz, paced like a real device. Reported: the worst and the median block time, and the share of
// blocks that took longer than their real-time budget (1.33 ms).

#include "PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>

namespace
{
// Each processBlock call renders 64 frames, so its real-time budget is 64 / 48000 s.
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 64;
constexpr double zoneSeconds = 12.0;

void writeZone (const juce::File& file, double frequency)
{
    // 12 s × 48000 Hz = 576000 frames per channel.
    const int length = (int) (zoneSeconds * sampleRate);
    juce::AudioBuffer<float> audio (2, length);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < length; ++i)
            audio.setSample (channel, i, 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / sampleRate));
    juce::WavAudioFormat wav;
    // juce::FileOutputStream writes after the end of an existing file, so any old file is removed
    // first.
    file.deleteFile();
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), sampleRate, 2, 24, {}, 0));
    writer->writeFromAudioSampleBuffer (audio, 0, length);
}

/** Two instrument folders of three zones each, written once per run. */
const std::array<juce::File, 2>& instrumentFolders()
{
    // Built once per process; the files stay in the temp folder and are reused on later runs.
    static const auto folders = []
    {
        auto root = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tessivo-swap-bench");
        std::array<juce::File, 2> made{root.getChildFile ("A"), root.getChildFile ("B")};
        const char* names[] = {"036-000-040 low.wav", "048-041-052 mid.wav", "060-053-127 high.wav"};
        for (size_t i = 0; i < made.size(); ++i)
        {
            made[i].createDirectory();
            for (int zone = 0; zone < 3; ++zone)
                if (! made[i].getChildFile (names[zone]).existsAsFile())
                    writeZone (made[i].getChildFile (names[zone]), 55.0 * (1 + zone) * (1 + (double) i * 0.5));
        }
        return made;
    }();
    return folders;
}

void BM_InstrumentSwapsWhilePlaying (benchmark::State& state)
{
    const auto& folders = instrumentFolders();
    Tessivo_DorvexAudioProcessor processor;
    // Points the library at a folder that doesn't exist.
    processor.getLibrary().setFolder (juce::File ("/nonexistent/tessivo-bench-library"));
    processor.setPlayConfigDetails (0, 2, sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
    // A is loaded on this thread before the loader starts, so the first swap goes to B.
    processor.sampler.loadInstrument (folders[0]);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer noteOn, none;
    noteOn.addEvent (juce::MidiMessage::noteOn (1, 48, 0.8f), 0);

    const auto blockPeriod = std::chrono::duration<double> (blockSize / sampleRate);
    std::vector<double> blockMicroseconds;
    int swaps = 0;

    for (auto _ : state)
    {
        std::atomic<bool> running{true};
        std::thread loader (
            [&]
            {
                // next alternates 1, 0, 1 …; running is checked only between loads, so join waits
                // for at most the load in progress.
                for (size_t next = 1; running; next ^= 1)
                {
                    processor.sampler.loadInstrument (folders[next]);
                    // swaps is only read after join, which orders it after the loader's last
                    // write.
                    ++swaps;
                    std::this_thread::sleep_for (std::chrono::milliseconds (10));
                }
            });

        blockMicroseconds.clear();
        auto deadline = std::chrono::steady_clock::now();
        // 3 × 48000 / 64 = 2250 blocks, three seconds of audio.
        for (int block = 0; block < (int) (3.0 * sampleRate / blockSize); ++block)
        {
            // 375 blocks × 64 = 24000 frames, half a second; blocks 0, 375 … 1875 start six notes.
            auto& midi = block % 375 == 0 ? noteOn : none; // a new note every half second
            // Only processBlock is timed, not the sleep.
            const auto start = std::chrono::steady_clock::now();
            processor.processBlock (buffer, midi);
            const auto end = std::chrono::steady_clock::now();
            blockMicroseconds.push_back (std::chrono::duration<double, std::micro> (end - start).count());
            // The deadline advances by a fixed period from the start, so a late block makes the
            // next sleeps shorter instead of shifting every later deadline.
            deadline += std::chrono::duration_cast<std::chrono::steady_clock::duration> (blockPeriod);
            std::this_thread::sleep_until (deadline);
        }

        running = false;
        loader.join();
    }

    std::sort (blockMicroseconds.begin(), blockMicroseconds.end());
    // 64 / 48000 s = 1333.3 µs.
    const double budget = std::chrono::duration<double, std::micro> (blockPeriod).count();
    const auto late = std::count_if (blockMicroseconds.begin(), blockMicroseconds.end(), [budget] (double t) { return t > budget; });
    state.counters["worst_block_us"] = blockMicroseconds.back();
    state.counters["median_block_us"] = blockMicroseconds[blockMicroseconds.size() / 2];
    state.counters["late_blocks_pct"] = 100.0 * (double) late / (double) blockMicroseconds.size();
    // Counts every load the loader finished, across all iterations.
    state.counters["swaps"] = swaps;
}
}

BENCHMARK (BM_InstrumentSwapsWhilePlaying)->Iterations (1)->Unit (benchmark::kMillisecond)->UseRealTime();
