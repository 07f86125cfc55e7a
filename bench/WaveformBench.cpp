// The waveform view with a long dropped sample (5 minutes at 48 kHz): what one refresh of the view
// costs on the message thread, one paint of it, one load of the file, and the memory kept for the view.
#include "engine/SamplerInstrument.h"
#include "gui/Waveform.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double fileRate = 48000.0;
constexpr int fileSeconds = 5 * 60;

/** A 5-minute mono 24-bit WAV (a decaying 55 Hz tone every second over a little noise), written at the
    first use and removed when the program ends. */
const juce::File& fiveMinuteFile()
{
    static const juce::TemporaryFile temporary (".wav");
    static const bool written = []
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (new juce::FileOutputStream (temporary.getFile()), fileRate, 1, 24, {}, 0));
        juce::Random random (1);
        juce::AudioBuffer<float> block (1, (int) fileRate);
        for (int second = 0; second < fileSeconds; ++second)
        {
            for (int i = 0; i < block.getNumSamples(); ++i)
            {
                const double t = i / fileRate;
                block.setSample (0, i,
                                 (float) (0.8 * std::exp (-3.0 * t) * std::sin (juce::MathConstants<double>::twoPi * 55.0 * t)) +
                                     0.01f * (random.nextFloat() - 0.5f));
            }
            writer->writeFromAudioSampleBuffer (block, 0, block.getNumSamples());
        }
        return writer->flush();
    }();
    juce::ignoreUnused (written);
    return temporary.getFile();
}

double kilobytes (size_t bytes) { return (double) bytes / 1.0e3; }

/** What the view does when a load published something new: take the overview, work out its line and
    ask for a repaint (which only marks the component dirty). Two loads' overviews take turns, so every
    round is a new one. */
void BM_WaveformRefresh5Min (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    SamplerInstrument sampler;
    sampler.loadCustomInst (fiveMinuteFile(), 0);
    const auto first = sampler.getWaveformOverview();
    sampler.loadCustomInst (fiveMinuteFile(), 0);
    const auto second = sampler.getWaveformOverview();
    Waveform view;
    view.setSize (313, 110);
    bool turn = false;
    for (auto _ : state)
    {
        turn = ! turn;
        view.show (turn ? first : second);
        benchmark::DoNotOptimize (view.getOverview().get());
    }
    // The sampler and the view share one overview: the view keeps nothing of its own.
    state.counters["engine_kB"] = kilobytes (sampler.getWaveformOverview()->getMemorySize());
    state.counters["view_kB"] = 0.0;
}

/** One paint of the view (its line stroked) at 100 or 200 % display scale. */
void BM_WaveformPaint5Min (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    SamplerInstrument sampler;
    sampler.loadCustomInst (fiveMinuteFile(), 0);
    Waveform view;
    view.setSize (313, 110);
    view.show (sampler.getWaveformOverview());
    const float scale = (float) state.range (0);
    juce::Image canvas (juce::SoftwareImageType().create (juce::Image::ARGB, (int) (313 * scale), (int) (110 * scale), true));
    for (auto _ : state)
    {
        juce::Graphics g (canvas);
        g.addTransform (juce::AffineTransform::scale (scale));
        view.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (canvas.getPixelAt (150, 50));
    }
    state.SetLabel (juce::String (scale * 100.0f, 0).toStdString() + " % scale");
}

/** Dropping the file: the sound's first 12 seconds and the view's channel read from it. */
void BM_LoadCustomSample5Min (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    SamplerInstrument sampler;
    for (auto _ : state)
        sampler.loadCustomInst (fiveMinuteFile(), 0);
}
} // namespace

BENCHMARK (BM_WaveformRefresh5Min)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_WaveformPaint5Min)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_LoadCustomSample5Min)->Unit (benchmark::kMillisecond)->Iterations (3);
