#include "EffectTestSupport.h"
#include "effects/BiquadDesign.h"

#include <gtest/gtest.h>

using namespace effects_test;

namespace
{
constexpr int fadeDelay = 310;
constexpr int fadeLength = 700;
constexpr float oldGainDb = 9.0f;
constexpr float newGainDb = -9.0f;

// Three EQs that heard the same signal: one switches from +9 dB to -9 dB mid-stream, the others stay at
// either gain and show what the old and the new set alone would have given.
class EQCrossfade : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        switching = settledEQ (defaultRate, {{1, EQ::bell, 1000.0f, oldGainDb}});
        oldOnly = settledEQ (defaultRate, {{1, EQ::bell, 1000.0f, oldGainDb}});
        newOnly = settledEQ (defaultRate, {{1, EQ::bell, 1000.0f, newGainDb}});

        auto warmUp = sine (1000.0, defaultRate, 2048);
        for (auto* eq : {switching.get(), oldOnly.get(), newOnly.get()})
        {
            auto copy = warmUp;
            run (*eq, copy);
        }
    }

    void changeGain (float gainDb) { configure (*switching, {{1, EQ::bell, 1000.0f, gainDb}}); }

    std::unique_ptr<EQ> switching, oldOnly, newOnly;
};

// Whatever the block size (including one longer than the unit was prepared for), the output stays on
// the old set for exactly 310 samples, crossfades linearly over the next 700 and is the new set after.
TEST_P (EQCrossfade, HoldsThenFadesOverFixedSampleCounts)
{
    const int blockSize = GetParam();
    changeGain (newGainDb);

    const auto input = sine (1000.0, defaultRate, 4096, 0.25f);
    auto output = input, heldOld = input, heldNew = input;
    run (*switching, output, blockSize);
    run (*oldOnly, heldOld, blockSize);
    run (*newOnly, heldNew, blockSize);

    for (int i = 0; i < fadeDelay; ++i)
        ASSERT_EQ (output.left[(size_t) i], heldOld.left[(size_t) i]) << "sample " << i;

    for (int i = fadeDelay; i < (int) output.size(); ++i)
    {
        const auto n = (size_t) i;
        const float position = juce::jmin (1.0f, (float) (i - fadeDelay + 1) / (float) fadeLength);
        const float expected = (1.0f - position) * heldOld.left[n] + position * heldNew.left[n];
        ASSERT_NEAR (output.left[n], expected, 1.0e-4f) << "sample " << i;
        ASSERT_NEAR (output.right[n], expected, 1.0e-4f) << "sample " << i;
    }

    // The fade ends at the end of the block holding sample 1010; the samples checked after it show that
    // the new set alone is heard from then on.
    EXPECT_TRUE (switching->isSettled());
}

INSTANTIATE_TEST_SUITE_P (BlockSizes, EQCrossfade, ::testing::Values (1, 37, 64, 512, 2000));

// A second change while a fade runs waits for it and then fades in on its own: no later update is needed.
TEST_P (EQCrossfade, ChangeDuringFadeIsAppliedWhenTheFadeEnds)
{
    const int blockSize = GetParam();
    changeGain (newGainDb);
    auto firstPart = sine (1000.0, defaultRate, 500);
    run (*switching, firstPart, blockSize);
    ASSERT_FALSE (switching->isSettled()) << "the first fade still runs";

    // A twin that only got the first change: until the first fade has ended, the second change must not
    // touch the output.
    EQ firstChangeOnly = *switching;
    changeGain (3.0f);
    const auto rest = sine (1000.0, defaultRate, (size_t) (fadeDelay + fadeLength - 500));
    auto output = rest, expected = rest;
    run (*switching, output, blockSize);
    run (firstChangeOnly, expected, blockSize);
    EXPECT_EQ (output.left, expected.left);
    EXPECT_EQ (output.right, expected.right);
    EXPECT_TRUE (firstChangeOnly.isSettled());
    EXPECT_FALSE (switching->isSettled()) << "the waiting change starts its own fade";

    EXPECT_NEAR (measureGainDb (*switching, 1000.0, defaultRate, blockSize).left, 3.0, 0.05);
    EXPECT_TRUE (switching->isSettled());
}

// An automation ramp sends a change every block; whatever the fades dropped on the way, the last value
// is the one that stays.
TEST_P (EQCrossfade, TheLastValueOfARampOfChangesIsApplied)
{
    const int blockSize = GetParam();
    auto signal = sine (1000.0, defaultRate, (size_t) blockSize);
    for (int step = 1; step <= 50; ++step)
    {
        changeGain (oldGainDb + (newGainDb - oldGainDb) * (float) step / 50.0f);
        run (*switching, signal, blockSize);
    }
    EXPECT_NEAR (measureGainDb (*switching, 1000.0, defaultRate, blockSize).left, newGainDb, 0.05);
}

// The fade counts samples, not time: the same 1010 samples at every rate.
TEST (TwoSetCrossfade, FadeLengthIsInSamplesAtAnyRate)
{
    for (double rate : {22050.0, 96000.0, 192000.0})
    {
        SCOPED_TRACE (rate);
        auto mud = std::make_unique<SingleEQ>();
        mud->prepare (specFor (rate, 64));
        mud->setCutPercent (100.0f);

        Stereo block (64);
        int samples = 0;
        while (! mud->isSettled() && samples < 10000)
        {
            run (*mud, block, 64);
            samples += 64;
        }
        EXPECT_EQ (samples, 1024) << "the swap happens at the end of the block holding sample 1010";
    }
}
} // namespace

TEST (StereoCascade, MatchesTheFrameworkFiltersRunOneAfterAnotherSampleForSample)
{
    // Once the first crossfade has ended, an EQ is exactly its four bands run in series per channel, in
    // double precision from input to output.
    constexpr double rate = 48000.0;
    EQ eq;
    eq.prepare (effects_test::specFor (rate));
    effects_test::configure (eq, {{0, EQ::bell, 120.0f, 6.0f, 0.7f},
                                  {1, EQ::lowShelf, 300.0f, -4.0f, 1.0f},
                                  {2, EQ::highPass, 40.0f, 0.0f, 2.0f},
                                  {3, EQ::highShelf, 5000.0f, 3.0f, 0.5f}});

    juce::Random random (5);
    effects_test::Stereo noise (8192);
    for (size_t i = 0; i < noise.size(); ++i)
    {
        noise.left[i] = random.nextFloat() * 2.0f - 1.0f;
        noise.right[i] = random.nextFloat() * 2.0f - 1.0f;
    }

    const auto gain = [] (double db) { return std::pow (10.0, db / 20.0); };
    const BiquadDesign designs[] = {BiquadDesign::bell (rate, 120.0, 0.7, gain (6.0)),
                                    BiquadDesign::lowShelf (rate, 300.0, 1.0, gain (-4.0)), BiquadDesign::highPass (rate, 40.0, 2.0),
                                    BiquadDesign::highShelf (rate, 5000.0, 0.5, gain (3.0))};
    std::array<juce::dsp::IIR::Filter<double>, 8> reference;
    for (size_t i = 0; i < reference.size(); ++i)
    {
        const auto& d = designs[i / 2];
        reference[i].coefficients = new juce::dsp::IIR::Coefficients<double> (d.b0, d.b1, d.b2, 1.0, d.a1, d.a2);
        reference[i].reset();
    }

    auto expectedLeft = std::vector<double> (noise.left.begin(), noise.left.end());
    auto expectedRight = std::vector<double> (noise.right.begin(), noise.right.end());
    for (size_t band = 0; band < 4; ++band)
        for (auto [channel, samples] : {std::pair{0, &expectedLeft}, std::pair{1, &expectedRight}})
            for (auto& x : *samples)
                x = reference[2 * band + (size_t) channel].processSample (x);

    effects_test::run (eq, noise);
    ASSERT_TRUE (eq.isSettled());
    for (size_t i = 2048; i < noise.size(); ++i)
    {
        ASSERT_NEAR (noise.left[i], expectedLeft[i], 1.0e-6) << i;
        ASSERT_NEAR (noise.right[i], expectedRight[i], 1.0e-6) << i;
    }
}
