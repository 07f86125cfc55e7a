#include "EffectTestSupport.h"

#include <gtest/gtest.h>

using namespace effects_test;

namespace
{
constexpr int maximumBlock = 256;

/** Every unit in the order the processor runs them, fed settings the way the settings update does. */
struct Chain
{
    explicit Chain (double rate)
    {
        const auto spec = specFor (rate, maximumBlock);
        for (auto* eq : {&pre, &post})
            eq->prepare (spec);
        distortion.prepare (spec);
        widener.prepare (spec);
        mud.prepare (spec);
    }

    void process (juce::dsp::AudioBlock<float> block)
    {
        const juce::dsp::ProcessContextReplacing<float> context (block);
        pre.process (context);
        distortion.process (block);
        post.process (context);
        widener.process (context);
        saturation.process (block);
        mud.process (context);
    }

    void randomise (juce::Random& random)
    {
        // Half the values sit on an end of their range, where the trouble is.
        const auto pick = [&] (float low, float high)
        {
            const float r = random.nextFloat();
            return r < 0.25f ? low : r < 0.5f ? high : low + (high - low) * random.nextFloat();
        };

        for (auto* eq : {&pre, &post})
        {
            EQ::Bands bands;
            EQ::Modes modes;
            for (size_t band = 0; band < 4; ++band)
            {
                bands[band] = {pick (20.0f, 20000.0f), pick (0.1f, 5.0f), pick (-9.0f, 9.0f)};
                modes[band] = 1 + random.nextInt (6);
            }
            eq->setBands (bands, modes);
        }

        for (int band = 0; band < MultibandDistortion::maximumBands; ++band)
        {
            const auto slope = (double) pick (-0.995f, 0.995f);
            const auto drive = pick (0.0f, 100.0f);
            distortion.setBand (band, drive, slope, pick (0.0f, 100.0f));
        }
        std::array<int, MultibandDistortion::maximumBands> modes{distortion.getBand (0).mode, distortion.getBand (1).mode,
                                                                 distortion.getBand (2).mode};
        if (random.nextFloat() < 0.3f)
            for (auto& mode : modes)
                mode = 1 + random.nextInt (4);
        distortion.setLayout (1 + random.nextInt (3), modes);
        distortion.setCrossovers (pick (60.0f, 10000.0f), pick (66.0f, 10000.0f));

        widener.setWidthPercent (pick (0.0f, 100.0f));
        saturation.setAmount (pick (0.0f, 100.0f));
        mud.setCutPercent (pick (0.0f, 100.0f));
    }

    EQ pre, post;
    MultibandDistortion distortion;
    Widener widener;
    Saturation saturation;
    SingleEQ mud;
};

class ChainAtRate : public ::testing::TestWithParam<double>
{};

// Random settings with their extremes, loud input and blocks of every length up to (and past) the
// prepared maximum: every output sample stays a finite number of sane size, and silence then decays to
// exactly 0 (an unstable filter would not).
TEST_P (ChainAtRate, ExtremeSettingsStayFinite)
{
    const double rate = GetParam();
    juce::ScopedNoDenormals noDenormals; // as the processor's callback runs
    Chain chain (rate);
    juce::Random random (42);

    constexpr int blocks = 400;
    for (int b = 0; b < blocks; ++b)
    {
        if (b % 4 == 0)
            chain.randomise (random);

        const int length = random.nextFloat() < 0.1f ? 3 * maximumBlock + 17 : 1 + random.nextInt (maximumBlock);
        Stereo signal ((size_t) length);
        for (size_t i = 0; i < signal.size(); ++i)
        {
            signal.left[i] = 8.0f * (random.nextFloat() - 0.5f);
            signal.right[i] = (float) std::sin (0.05 * (double) (b * maximumBlock + (int) i)) * 4.0f;
        }
        processInBlocks (signal, length, [&] (juce::dsp::AudioBlock<float> block) { chain.process (block); });

        // Four resonant bands in each EQ, both EQs and the widener can stack to about 1e7 on this input;
        // anything far beyond that is a filter running away.
        ASSERT_EQ (countUnusable (signal), 0u) << "block " << b;
        for (size_t i = 0; i < signal.size(); ++i)
            ASSERT_LT (std::abs (signal.left[i]) + std::abs (signal.right[i]), 1.0e8f) << "block " << b;
    }

    Stereo silence ((size_t) (rate * 4.0));
    processInBlocks (silence, maximumBlock, [&] (juce::dsp::AudioBlock<float> block) { chain.process (block); });
    ASSERT_EQ (countUnusable (silence), 0u);
    EXPECT_EQ (silence.left.back(), 0.0f);
    EXPECT_EQ (silence.right.back(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P (HostRates, ChainAtRate, ::testing::Values (22050.0, 44100.0, 96000.0, 192000.0));

// Without the processor's flush-to-zero, a decaying tail must still never turn into denormals: every
// filter snaps its near-zero state after each block, so the output drops to exactly 0 instead.
TEST (Chain, DecayingTailNeverLeavesDenormals)
{
    for (double rate : {22050.0, 192000.0})
    {
        SCOPED_TRACE (rate);
        Chain chain (rate);
        configure (chain.pre, {{0, EQ::bell, 60.0f, 9.0f, 5.0f}, {1, EQ::lowShelf, 200.0f, 6.0f}, {2, EQ::highPass, 30.0f, 0.0f}});
        configure (chain.post, {{3, EQ::lowPass, 2000.0f, 0.0f, 2.0f}});
        chain.distortion.setLayout (3, {1, 1, 1});
        chain.distortion.setCrossovers (80.0f, 800.0f);
        chain.distortion.settleAtTargets(); // three bands from the start
        chain.widener.setWidthPercent (100.0f);
        chain.mud.setCutPercent (100.0f);

        auto burst = sine (55.0, rate, (size_t) (rate * 0.2), 0.8f);
        processInBlocks (burst, maximumBlock, [&] (juce::dsp::AudioBlock<float> block) { chain.process (block); });

        Stereo tail ((size_t) (rate * 6.0));
        processInBlocks (tail, maximumBlock, [&] (juce::dsp::AudioBlock<float> block) { chain.process (block); });
        EXPECT_EQ (countUnusable (tail), 0u);
        EXPECT_EQ (tail.left.back(), 0.0f);
        EXPECT_EQ (tail.right.back(), 0.0f);
    }
}

// Units used before prepare (a settings update can come first) pass audio through untouched.
TEST (Chain, UnpreparedUnitsPassAudioThrough)
{
    EQ eq;
    MultibandDistortion distortion;
    Widener widener;
    SingleEQ mud;
    configure (eq, {{1, EQ::bell, 100.0f, 9.0f}});
    distortion.setBand (0, 100.0f, 0.5, 100.0f);
    distortion.setLayout (3, {4, 4, 4});
    widener.setWidthPercent (100.0f);
    mud.setCutPercent (100.0f);

    const auto input = sine (100.0, defaultRate, 600, 0.5f);
    auto output = input;
    processInBlocks (output, 600,
                     [&] (juce::dsp::AudioBlock<float> block)
                     {
                         const juce::dsp::ProcessContextReplacing<float> context (block);
                         eq.process (context);
                         distortion.process (block);
                         widener.process (context);
                         mud.process (context);
                     });
    EXPECT_EQ (output.left, input.left);
}
}
