// Cost of each effect unit at 48 kHz in 512-sample stereo blocks, reported per stereo sample frame
// ("time_per_frame"). Every iteration refills the block from a fixed noise signal so that boosting units
// never drift into huge values; that copy is part of the figure (about 0.1 ns per frame).

#include "effects/EQ.h"
#include "effects/MultibandDistortion.h"
#include "effects/Saturation.h"
#include "effects/SingleEQ.h"
#include "effects/Widener.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace
{
// Every iteration processes one 512-frame stereo block, so the frame count behind "time_per_frame"
// is iterations × 512.
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// Keeps a fixed noise signal in two source channels and two work channels that each iteration
// overwrites with it, so every unit starts each block from the same input however it changed the
// last one.
class StereoBlock
{
public:
    StereoBlock()
    {
        // A fixed seed gives every run the same signal; samples lie in [-0.25, 0.25).
        juce::Random random (1);
        for (auto* channel : {&sourceLeft, &sourceRight})
            for (auto& sample : *channel)
                sample = 0.5f * (random.nextFloat() - 0.5f);
    }

    // The returned block views the work channels, which the caller's unit then processes in place.
    juce::dsp::AudioBlock<float> refill()
    {
        std::copy (sourceLeft.begin(), sourceLeft.end(), left.begin());
        std::copy (sourceRight.begin(), sourceRight.end(), right.begin());
        return juce::dsp::AudioBlock<float> (channels.data(), 2, (size_t) blockSize);
    }

private:
    std::vector<float> sourceLeft = std::vector<float> (blockSize), sourceRight = std::vector<float> (blockSize);
    std::vector<float> left = std::vector<float> (blockSize), right = std::vector<float> (blockSize);
    // Declared after left and right, so their data pointers are taken once both vectors are
    // allocated; the vectors are never resized, so the pointers stay valid.
    std::array<float*, 2> channels{left.data(), right.data()};
};

juce::dsp::ProcessSpec spec() { return {sampleRate, (juce::uint32) blockSize, 2}; }

void reportFrames (benchmark::State& state)
{
    // For example, 1000 iterations give 512000 frames; kIsRate with kInvert divides the elapsed
    // time by that count, so 10 ms becomes about 19.5 ns per frame.
    const auto frames = (int64_t) state.iterations() * blockSize;
    state.SetItemsProcessed (frames);
    state.counters["time_per_frame"] = benchmark::Counter ((double) frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <typename Process>
void runBlocks (benchmark::State& state, Process&& process)
{
    // Flushes denormals on this thread for the whole loop, so decaying filter tails cost the same
    // as ordinary values.
    juce::ScopedNoDenormals noDenormals;
    StereoBlock block;
    for (auto _ : state)
    {
        auto audio = block.refill();
        process (audio);
        // Reading one output sample keeps the processing from being optimised away.
        benchmark::DoNotOptimize (audio.getChannelPointer (0)[0]);
    }
    reportFrames (state);
}

// Wraps the block in a replacing context for units whose process takes a context rather than a
// bare block.
template <typename Unit>
void processWithContext (Unit& unit, juce::dsp::AudioBlock<float>& audio)
{
    unit.process (juce::dsp::ProcessContextReplacing<float> (audio));
}

void EQFourActiveBands (benchmark::State& state)
{
    EQ eq;
    eq.prepare (spec());
    eq.setBands ({{{30.0f, 0.7f, 0.0f}, {200.0f, 1.0f, 4.0f}, {800.0f, 0.7f, -3.0f}, {8000.0f, 0.7f, 0.0f}}},
                 {EQ::highPass, EQ::bell, EQ::lowShelf, EQ::lowPass});
    runBlocks (state, [&] (auto& audio) { processWithContext (eq, audio); });
}

void DistortionBands (benchmark::State& state)
{
    MultibandDistortion distortion;
    distortion.setBand (0, 40.0f, 0.3, 80.0f);
    distortion.setBand (1, 60.0f, -0.2, 100.0f);
    distortion.setBand (2, 20.0f, 0.5, 70.0f);
    // The layout is set before prepare, and the crossovers after it; settleAtTargets comes last,
    // after every setting.
    distortion.setLayout ((int) state.range (0), {1, 3, 4});
    distortion.prepare (spec());
    distortion.setCrossovers (120.0f, 1000.0f);
    distortion.settleAtTargets();
    runBlocks (state, [&] (auto& audio) { distortion.process (audio); });
}

void SaturationHalf (benchmark::State& state)
{
    Saturation saturation;
    saturation.setAmount (50.0f);
    runBlocks (state, [&] (auto& audio) { saturation.process (audio); });
}

void MudEQIdle (benchmark::State& state)
{
    SingleEQ mud;
    // The removed fraction of gain (1 − 0.5) as a percent, scaled by maximumCut.
    mud.setCutPercent ((1.0f - 0.5f) * 100.0f / SingleEQ::maximumCut); // a gain of 0.5 at 220 Hz
    mud.prepare (spec());
    runBlocks (state, [&] (auto& audio) { processWithContext (mud, audio); });
}

void MudEQCrossfading (benchmark::State& state)
{
    SingleEQ mud;
    mud.prepare (spec());
    float value = 0.0f;
    runBlocks (state,
               [&] (auto& audio)
               {
                   // A new rebuild as soon as the last fade ends: both sets run all the time.
                   value = value > 99.0f ? 0.0f : value + 1.0f;
                   // The cut changes on every block: 0, 1, … 100, then back to 0.
                   mud.setCutPercent (value);
                   processWithContext (mud, audio);
               });
}

void WidenerIdle (benchmark::State& state)
{
    Widener widener;
    widener.setWidthPercent (50.0f); // bells of +-6 dB
    widener.prepare (spec());
    runBlocks (state, [&] (auto& audio) { processWithContext (widener, audio); });
}
}

BENCHMARK (EQFourActiveBands);
BENCHMARK (DistortionBands)->Arg (1)->Arg (3)->ArgName ("bands");
BENCHMARK (SaturationHalf);
BENCHMARK (MudEQIdle);
BENCHMARK (MudEQCrossfading);
BENCHMARK (WidenerIdle);
