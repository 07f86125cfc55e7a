// The whole processor, block by block at 48 kHz in 512-sample blocks, reported per block
// ("time_per_block") and as a real-time factor: a bass line of eighth notes with every stage active,
// the same with the default settings, and silence long after the last note.

#include "PluginProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
// 12 × 512 = 6144 frames, 128 ms at 48 kHz.
constexpr int blocksPerNote = 12; // about an eighth note at 120 BPM

// Values are in each parameter's own units; convertTo0to1 maps them to the host range.
const std::pair<const char*, float> everyStageActive[] = {
    {"Bands", 3},         {"Multiplier", 60},  {"Multiplier2", 60},  {"Multiplier3", 60}, {"Widener", 60},      {"Saturation", 50},
    {"MudEQ", 50},        {"Band 1 Mode", 1},  {"Band 1 Gain", 4},   {"Band 2 Mode", 1},  {"Band 2 Gain", 4},   {"Band 3 Mode", 1},
    {"Band 3 Gain", 4},   {"Band 4 Mode", 1},  {"Band 4 Gain", 4},   {"Band 1 Mode2", 1}, {"Band 1 Gain2", -3}, {"Band 2 Mode2", 1},
    {"Band 2 Gain2", -3}, {"Band 3 Mode2", 1}, {"Band 3 Gain2", -3}, {"Band 4 Mode2", 1}, {"Band 4 Gain2", -3},
};

/** A prepared processor playing a one-second sampled bass tone (written once to a temp file). */
struct BenchProcessor
{
    explicit BenchProcessor (bool allStages)
    {
        processor.getLibrary().setFolder (juce::File ("/nonexistent/tessivo-bench-library"));
        processor.setPlayConfigDetails (0, 2, sampleRate, blockSize);
        // Parameters are set before prepareToPlay, so the prepared stages start from these values.
        if (allStages)
            for (auto [id, value] : everyStageActive)
            {
                auto* parameter = processor.parameters.getParameter (id);
                parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
            }
        processor.prepareToPlay (sampleRate, blockSize);
        processor.sampler.loadCustomInst (sampleFile(), 0);
        buffer.setSize (2, blockSize);
    }

    static juce::File sampleFile()
    {
        // Created once per process with a unique temp name and reused by every benchmark.
        static const auto file = []
        {
            auto f = juce::File::createTempFile (".wav");
            // One second of audio (48000 frames): 55 Hz plus a quieter 165 Hz.
            juce::AudioBuffer<float> audio (2, (int) sampleRate);
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < audio.getNumSamples(); ++i)
                    audio.setSample (channel, i,
                                     0.6f * (float) std::sin (juce::MathConstants<double>::twoPi * 55.0 * i / sampleRate) +
                                         0.2f * (float) std::sin (juce::MathConstants<double>::twoPi * 165.0 * i / sampleRate));
            juce::WavAudioFormat wav;
            std::unique_ptr<juce::AudioFormatWriter> writer (
                wav.createWriterFor (new juce::FileOutputStream (f), sampleRate, 2, 24, {}, 0));
            writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
            return f;
        }();
        return file;
    }

    void render (int block)
    {
        midi.clear();
        // For example, block 24 starts note 28 + 2 = 30; the notes cycle over 28 … 39.
        if (block % blocksPerNote == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 28 + (block / blocksPerNote) % 12, 1.0f), 0);
        else if (block % blocksPerNote == blocksPerNote - 2)
            midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);
        renderSilence();
    }

    void renderSilence()
    {
        // The processor has no inputs, so the block is cleared and the output is what it adds.
        buffer.clear();
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0)[0]);
    }

    Tessivo_DorvexAudioProcessor processor;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
};

void report (benchmark::State& state)
{
    // Inverting the rate of iterations gives seconds per block.
    state.counters["time_per_block"] =
        benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Seconds of audio produced per second of wall time; for example, 1000 blocks (10.67 s of
    // audio) in 0.1 s give about 107.
    state.counters["realtime_factor"] =
        benchmark::Counter ((double) state.iterations() * blockSize / sampleRate, benchmark::Counter::kIsRate);
}

void ProcessorPlaying (benchmark::State& state)
{
    // A range(0) of 1 applies everyStageActive, and 0 keeps the defaults.
    BenchProcessor bench (state.range (0) != 0);
    int block = 0;
    for (auto _ : state)
        bench.render (block++);
    report (state);
}

void ProcessorSilence (benchmark::State& state)
{
    BenchProcessor bench (true);
    // One note block and a release, then 2000 × 512 frames (about 21 s) of silence before the
    // timing begins.
    bench.render (0);
    bench.midi.clear();
    bench.midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);
    bench.renderSilence();
    bench.midi.clear();
    for (int block = 0; block < 2000; ++block) // the tails of the note and of the filters run out
        bench.renderSilence();
    for (auto _ : state)
        bench.renderSilence();
    report (state);
}
}

// every_stage=1 runs with all stages active, every_stage=0 with the defaults.
BENCHMARK (ProcessorPlaying)->Arg (1)->Arg (0)->ArgName ("every_stage");
BENCHMARK (ProcessorSilence);
