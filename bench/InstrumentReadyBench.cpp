// How long a musician waits for an instrument: from the host's change of "Current Instrument" until
// the new sounds are installed, while an audio thread plays 64-sample blocks at 48 kHz in real time.
// Two instruments: a typical one (three zones of 4 s stereo) and the largest the library allows (six
// zones of 12 s stereo), each with nothing sounding and with a held note (whose 37 ms fade the change
// overlaps with its read). Reported: the median and the worst of 12 changes.

#include "PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 64;

void writeZone (const juce::File& file, double seconds, double frequency)
{
    if (file.existsAsFile())
        return;
    const int length = (int) (seconds * sampleRate);
    juce::AudioBuffer<float> audio (2, length);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < length; ++i)
            audio.setSample (channel, i, 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * (frequency + channel) * i / sampleRate));
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), sampleRate, 2, 24, {}, 0));
    writer->writeFromAudioSampleBuffer (audio, 0, length);
}

/** A library of four instruments on the first page: two typical ones (numbers 1 and 2) and two of
    the largest size (3 and 4), written once per run. */
const juce::File& benchLibrary()
{
    static const auto root = []
    {
        auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tessivo-ready-bench");
        const char* names[] = {"Typical A", "Typical B", "Largest A", "Largest B"};
        juce::String settings = "Instruments: ";
        for (int i = 0; i < 4; ++i)
            settings << names[i] << (i < 3 ? ", " : "\n-END\n");
        for (int i = 0; i < 4; ++i)
        {
            settings << names[i] << " Settings: " << (i + 1) << ", 0,\n";
            const auto instrument = folder.getChildFile (names[i]);
            instrument.createDirectory();
            const bool largest = i >= 2;
            const int zones = largest ? 6 : 3;
            for (int zone = 0; zone < zones; ++zone)
            {
                const int low = zone * (128 / zones), high = zone == zones - 1 ? 127 : (zone + 1) * (128 / zones) - 1;
                writeZone (instrument.getChildFile (juce::String::formatted ("%03d-%03d-%03d.wav", (low + high) / 2, low, high)),
                           largest ? 12.0 : 4.0, 40.0 + 10.0 * zone + 3.0 * i);
            }
        }
        const auto settingsFile = folder.getChildFile ("-Settings").getChildFile ("Bench Settings.txt");
        settingsFile.getParentDirectory().createDirectory();
        settingsFile.replaceWithText (settings, false, false, "\n");
        return folder;
    }();
    return root;
}

void BM_InstrumentReady (benchmark::State& state)
{
    const bool largest = state.range (0) != 0;
    const bool noteSounds = state.range (1) != 0;
    constexpr int changes = 12;

    juce::ScopedJuceInitialiser_GUI juce;
    Tessivo_DorvexAudioProcessor processor;
    processor.getLibrary().setFolder (benchLibrary());
    processor.setPlayConfigDetails (0, 2, sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
    auto* instrument = processor.parameters.getParameter ("Current Instrument");
    // The two instruments' codes, by their numbers in the settings text (1 and 2, or 3 and 4).
    const auto codeOf = [&] (int idNumber) { return processor.getLibrary().codeForIdNumber (idNumber).value_or (-1); };
    const int codes[] = {codeOf (largest ? 3 : 1), codeOf (largest ? 4 : 2)};
    if (codes[0] < 0 || codes[1] < 0)
    {
        state.SkipWithError ("the bench library was not read");
        return;
    }

    std::atomic<bool> running{true}, playNote{false};
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration> (std::chrono::duration<double> (blockSize / sampleRate));
            auto deadline = std::chrono::steady_clock::now();
            while (running)
            {
                juce::MidiBuffer midi;
                if (playNote.exchange (false))
                    midi.addEvent (juce::MidiMessage::noteOn (1, 48, 0.8f), 0);
                processor.processBlock (buffer, midi);
                deadline += period;
                std::this_thread::sleep_until (deadline);
            }
        });

    const auto change = [&] (int code)
    {
        const auto before = processor.sampler.getWaveformOverview();
        if (noteSounds)
        {
            playNote = true;
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        }
        const auto start = std::chrono::steady_clock::now();
        instrument->setValueNotifyingHost (instrument->convertTo0to1 ((float) code));
        // The message thread keeps running, as in a host: the processor tells it of each change.
        while (processor.sampler.getWaveformOverview() == before)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }
        return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
    };

    // The first change of the instance, to the instrument not loaded yet.
    const int current = juce::roundToInt (instrument->convertFrom0to1 (instrument->getValue()));
    change (codes[current == codes[1] ? 0 : 1]);
    std::vector<double> milliseconds;
    for (auto _ : state)
        for (int i = 0; i < changes; ++i)
            milliseconds.push_back (change (codes[(current == codes[1] ? 1 : 0) + i % 2 == 1 ? 1 : 0]));

    running = false;
    audio.join();
    processor.releaseResources();

    std::sort (milliseconds.begin(), milliseconds.end());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["worst_ms"] = milliseconds.back();
}
}

BENCHMARK (BM_InstrumentReady)
    ->ArgsProduct ({{0, 1}, {0, 1}})
    ->ArgNames ({"largest", "note"})
    ->Iterations (1)
    ->Unit (benchmark::kMillisecond)
    ->UseRealTime();
