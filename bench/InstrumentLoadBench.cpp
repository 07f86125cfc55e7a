// What one load of the largest instrument the library allows costs, read whole on the calling thread:
// six zones of 12 s stereo 24-bit audio at 48 kHz.
#include "engine/SamplerInstrument.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double zoneRate = 48000.0;
constexpr int zoneSeconds = 12;
constexpr int numZones = 6;

/** The instrument's folder, written at the first use and removed when the program ends. */
const juce::File& largestInstrument()
{
    static const juce::TemporaryFile temporary;
    static const bool written = []
    {
        const auto folder = temporary.getFile();
        folder.createDirectory();
        juce::WavAudioFormat wav;
        juce::Random random (3);
        juce::AudioBuffer<float> audio (2, (int) zoneRate * zoneSeconds);
        for (int zone = 0; zone < numZones; ++zone)
        {
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < audio.getNumSamples(); ++i)
                    audio.setSample (channel, i,
                                     0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * (40.0 + zone * 7 + channel) * i / zoneRate) +
                                         0.01f * (random.nextFloat() - 0.5f));
            const int low = 24 + zone * 12;
            const auto file = folder.getChildFile (juce::String::formatted ("%03d-%03d-%03d.wav", low + 5, low, low + 11));
            std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), zoneRate, 2, 24, {}, 0));
            writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
        }
        return true;
    }();
    juce::ignoreUnused (written);
    return temporary.getFile();
}

void BM_LoadLargestInstrument (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    SamplerInstrument sampler;
    const auto& folder = largestInstrument();
    for (auto _ : state)
    {
        sampler.loadInstrument (folder);
        benchmark::DoNotOptimize (sampler.synth.getNumSounds());
    }
}
} // namespace

BENCHMARK (BM_LoadLargestInstrument)->Unit (benchmark::kMillisecond)->Iterations (5)->Repetitions (5)->ReportAggregatesOnly (true)->UseRealTime();
