// The chain's fast paths (SIMD filter cascades and band splits, shaping with the controls at rest)
// against the plain reference chain, on the demo phrase with every stage active.
#include "DemoPhrase.h"
#include "reference/ReferenceChain.h"
#include "support/TestAudio.h"

#include <gtest/gtest.h>

using namespace test_support;

namespace
{
const std::pair<const char*, float> everyStageActive[] = {
    {"Bands", 3},        {"Multiplier", 60},  {"Multiplier2", 60}, {"Multiplier3", 60}, {"Mode Band 2", 3},  {"Mode Band 3", 4},
    {"Slope", 0.3f},     {"Slope2", -0.4f},   {"Amount3", 70},     {"Band 1 Mode", 1},  {"Band 1 Gain", 4},  {"Band 2 Mode", 5},
    {"Band 2 Gain", -3}, {"Band 3 Mode", 1},  {"Band 3 Gain", 2},  {"Band 4 Mode", 3},  {"Band 1 Mode2", 1}, {"Band 1 Gain2", -4},
    {"Band 2 Mode2", 1}, {"Band 2 Gain2", 6}, {"Band 3 Mode2", 6}, {"Band 3 Gain2", 3}, {"Band 4 Mode2", 1}, {"Band 4 Gain2", -2},
    {"Widener", 60},     {"Saturation", 50},  {"MudEQ", 50},
};

/** A bright stereo bass: harmonics up to 2 kHz, the right side slightly detuned. */
juce::File writeBassSample()
{
    return writeWav (uniqueTempFile ("tessivo-bass", ".wav"), 96000, 48000.0, 2,
                     [] (int i, int channel)
                     {
                         const double hz = channel == 0 ? 55.0 : 55.3;
                         double sum = 0.0;
                         for (int harmonic = 1; harmonic <= 36; ++harmonic)
                             sum += std::sin (juce::MathConstants<double>::twoPi * hz * harmonic * i / 48000.0) / harmonic;
                         return (float) (0.5 * sum);
                     });
}

/** Renders the demo phrase; `render` gets each block with its MIDI. */
juce::AudioBuffer<float> renderPhrase (double rate, const std::function<void (juce::AudioBuffer<float>&, juce::MidiBuffer&)>& render)
{
    constexpr int block = 512;
    const auto phrase = makeDemoPhrase();
    const int total = (int) ((phrase.getEndTime() + 1.0) * rate);
    juce::AudioBuffer<float> result (2, total), buffer (2, block);
    int nextEvent = 0;
    for (int start = 0; start < total; start += block)
    {
        const int n = juce::jmin (block, total - start);
        juce::MidiBuffer midi;
        for (; nextEvent < phrase.getNumEvents(); ++nextEvent)
        {
            const auto& message = phrase.getEventPointer (nextEvent)->message;
            const int at = (int) (message.getTimeStamp() * rate) - start;
            if (at >= n)
                break;
            midi.addEvent (message, juce::jmax (0, at));
        }
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), 2, n);
        piece.clear();
        render (piece, midi);
        for (int channel = 0; channel < 2; ++channel)
            result.copyFrom (channel, start, piece, channel, 0, n);
    }
    return result;
}
}

TEST (FastPaths, TheChainWithEveryStageActiveSoundsAsThePlainReferenceAtEveryRate)
{
    const auto sample = writeBassSample();
    for (double rate : {44100.0, 48000.0, 96000.0})
    {
        SCOPED_TRACE (rate);
        PreparedProcessor fast (rate), dry (rate);
        for (auto* host : {&fast, &dry})
        {
            for (auto [id, value] : everyStageActive)
                setParameter (host->processor, id, value);
            host->reprepare();
            host->processor.sampler.loadCustomInst (sample, 0);
        }

        reference::ReferenceChain chain (fast.processor, rate);
        const auto output = renderPhrase (rate, [&] (auto& buffer, auto& midi) { fast.processor.processBlock (buffer, midi); });
        auto expected = renderPhrase (rate, [&] (auto& buffer, auto& midi)
                                      { dry.processor.sampler.synth.renderNextBlock (buffer, midi, 0, buffer.getNumSamples()); });
        chain.process (expected);

        float largest = 0.0f;
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < output.getNumSamples(); ++i)
                largest = juce::jmax (largest, std::abs (output.getSample (channel, i) - expected.getSample (channel, i)));
        ::testing::Test::RecordProperty ("largestDifferenceDb" + std::to_string ((int) rate),
                                         (int) std::floor (juce::Decibels::gainToDecibels (largest, -400.0f)));
        EXPECT_GT (output.getMagnitude (0, output.getNumSamples()), 0.1f);
        EXPECT_LT (juce::Decibels::gainToDecibels (largest, -400.0f), -100.0f) << "largest difference " << largest;
    }
    sample.deleteFile();
}
