// The chain's fast paths (SIMD filter cascades and band splits, shaping with the controls at rest)
// against the plain reference chain, on the demo phrase with every stage active.
#include "DemoPhrase.h"
#include "reference/ReferenceChain.h"
#include "support/TestAudio.h"

#include "effects/InstructionSet.h"

#include <gtest/gtest.h>

using namespace test_support;

namespace
{
// Parameter id and value pairs, applied to each host before `reprepare`, chosen so every stage of
// the chain has work to do.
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
    // Writes 96000 samples at 48 kHz (two seconds, stereo) to a fresh temp file; each test deletes
    // it when done.
    return writeWav (uniqueTempFile ("tessivo-bass", ".wav"), 96000, 48000.0, 2,
                     [] (int i, int channel)
                     {
                         const double hz = channel == 0 ? 55.0 : 55.3;
                         double sum = 0.0;
                         // 36 harmonics of 55 Hz reach 1980 Hz; weighting by 1/harmonic bounds the
                         // sum by about 4.15, so each sample stays under about 2.07 after the 0.5
                         // scale.
                         for (int harmonic = 1; harmonic <= 36; ++harmonic)
                             sum += std::sin (juce::MathConstants<double>::twoPi * hz * harmonic * i / 48000.0) / harmonic;
                         return (float) (0.5 * sum);
                     });
}

/** Renders the demo phrase; `render` gets each block with its MIDI. */
juce::AudioBuffer<float> renderPhrase (double rate, const std::function<void (juce::AudioBuffer<float>&, juce::MidiBuffer&)>& render,
                                       int block = 512)
{
    const auto phrase = makeDemoPhrase();
    // One extra second after the last event leaves room for release and effect tails; a phrase
    // ending at 4 s gives 240000 samples at 48 kHz.
    const int total = (int) ((phrase.getEndTime() + 1.0) * rate);
    juce::AudioBuffer<float> result (2, total), buffer (2, block);
    // Kept across blocks so each event goes out once; the inner loop stops at the first event past
    // this block, which relies on the phrase being in time order.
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
            // An offset below 0 is clamped to the block's first sample.
            midi.addEvent (message, juce::jmax (0, at));
        }
        // A view over the first n samples of `buffer`, so the last, shorter block has its exact
        // length without a new allocation; it is cleared so every block starts from silence.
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
        // Same settings and sample in both: `fast` runs the full processor, while `dry` only
        // renders its voices, which the reference chain then processes.
        PreparedProcessor fast (rate), dry (rate);
        for (auto* host : {&fast, &dry})
        {
            for (auto [id, value] : everyStageActive)
                setParameter (host->processor, id, value);
            // Reprepared after the parameters change, so the units pick up the new settings before
            // any audio runs.
            host->reprepare();
            host->processor.sampler.loadCustomInst (sample, 0);
        }

        // Built from `fast`'s settings before anything renders, then applied in one pass to the
        // whole dry render.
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
        // Guards against both renders being silent, which would pass the difference check
        // trivially.
        EXPECT_GT (output.getMagnitude (0, output.getNumSamples()), 0.1f);
        // -100 dB is a linear difference of 1e-5.
        EXPECT_LT (juce::Decibels::gainToDecibels (largest, -400.0f), -100.0f) << "largest difference " << largest;
    }
    sample.deleteFile();
}

namespace
{
const std::pair<const char*, float> twoBandsAndPostEQ[] = {
    {"Bands", 2},          {"Mode Band 1", 2}, {"Mode Band 2", 3},  {"Low Crossover", 300}, {"Band 1 Mode2", 3},
    {"Band 1 Freq2", 900}, {"Band 2 Q2", 3},   {"Band 2 Gain2", 9}, {"Transpose", -5},      {"Cents", 30},
};

// One rendering scenario: `block` is both the prepared maximum and the size `renderPhrase` hands
// over.
struct VariantCase
{
    const char* name;
    double rate;
    int block;
    std::vector<std::pair<const char*, float>> settings;
};

float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float largest = 0.0f;
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = juce::jmax (largest, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));
    return largest;
}
}

TEST (FastPaths, TheAvx2FmaVariantsDifferFromTheBaselineByRoundingOnly)
{
    if (! instruction_set::hasAvx2FmaVariants())
        GTEST_SKIP() << "this processor or build has no AVX2 + FMA variants";

    const auto sample = writeBassSample();
    // Rates and blocks vary, including 1000-sample blocks at 96 kHz and 7-sample blocks at 22050
    // Hz, to reach the vector paths' remainder handling.
    const std::vector<VariantCase> cases = {
        {"every stage", 48000.0, 512, {std::begin (everyStageActive), std::end (everyStageActive)}},
        {"every stage, short blocks", 44100.0, 64, {std::begin (everyStageActive), std::end (everyStageActive)}},
        {"defaults", 96000.0, 1000, {}},
        {"two bands and post EQ", 22050.0, 7, {std::begin (twoBandsAndPostEQ), std::end (twoBandsAndPostEQ)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PreparedProcessor baseline (c.rate, c.block), fused (c.rate, c.block);
        for (auto* host : {&baseline, &fused})
        {
            for (auto [id, value] : c.settings)
                setParameter (host->processor, id, value);
            host->reprepare();
            host->processor.sampler.loadCustomInst (sample, 0);
        }

        // Both hosts render with the same block size so any difference comes from the instruction
        // set alone.
        const auto renderWith = [&] (PreparedProcessor& host)
        {
            return renderPhrase (
                c.rate, [&] (auto& buffer, auto& midi) { host.processor.processBlock (buffer, midi); }, c.block);
        };
        juce::AudioBuffer<float> expected;
        {
            const instruction_set::BaselineOnlyScope baselineOnly;
            ASSERT_FALSE (instruction_set::useAvx2Fma());
            expected = renderWith (baseline);
        }
        ASSERT_TRUE (instruction_set::useAvx2Fma());
        const auto output = renderWith (fused);

        // The fused render is compared with the baseline render on both channels, sample by
        // sample.
        const float largest = largestDifference (output, expected);
        EXPECT_GT (expected.getMagnitude (0, expected.getNumSamples()), 0.1f);
#if ! (defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__))
        // Under a sanitizer the instrumented bodies may stay out of line, so a variant can run the
        // baseline's code; in an optimised build it fuses, and rounds differently somewhere.
        EXPECT_GT (largest, 0.0f) << "the fused path rounds differently somewhere, unless it never ran";
#endif
        // The same -100 dB bound as the reference comparison: rounding differences must stay below
        // 1e-5.
        EXPECT_LT (juce::Decibels::gainToDecibels (largest, -400.0f), -100.0f) << "largest difference " << largest;
    }
    sample.deleteFile();
}
