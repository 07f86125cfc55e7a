#include "EffectTestSupport.h"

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
        switching = settledEQ (defaultRate, { { 1, EQ::bell, 1000.0f, oldGainDb } });
        oldOnly = settledEQ (defaultRate, { { 1, EQ::bell, 1000.0f, oldGainDb } });
        newOnly = settledEQ (defaultRate, { { 1, EQ::bell, 1000.0f, newGainDb } });

        auto warmUp = sine (1000.0, defaultRate, 2048);
        for (auto* eq : { switching.get(), oldOnly.get(), newOnly.get() })
        {
            auto copy = warmUp;
            run (*eq, copy);
        }
    }

    void changeGain (float gainDb)
    {
        switching->bands[1].gainDb = gainDb;
        switching->applySettings();
    }

    std::unique_ptr<EQ> switching, oldOnly, newOnly;
};

// Whatever the block size (including one longer than the unit was prepared for), the output stays on
// the old set for exactly 310 samples, crossfades linearly over the next 700 and is the new set after.
TEST_P (EQCrossfade, HoldsThenFadesOverFixedSampleCounts)
{
    const int blockSize = GetParam();
    const bool wasA = switching->activeIsA;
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

    EXPECT_FALSE (switching->fadeBusy);
    EXPECT_NE (switching->activeIsA, wasA) << "the sets swapped";
}

INSTANTIATE_TEST_SUITE_P (BlockSizes, EQCrossfade, ::testing::Values (1, 37, 64, 512, 2000));

// A second change while a fade runs is stored but reaches the filters only at a later update.
TEST_P (EQCrossfade, ChangeDuringFadeWaitsForNextUpdate)
{
    const int blockSize = GetParam();
    changeGain (newGainDb);
    auto firstPart = sine (1000.0, defaultRate, 500);
    run (*switching, firstPart, blockSize);
    ASSERT_TRUE (switching->fadeBusy);

    changeGain (3.0f);
    EXPECT_NEAR (measureGainDb (*switching, 1000.0, defaultRate, blockSize).left, newGainDb, 0.05);

    switching->applySettings();
    EXPECT_NEAR (measureGainDb (*switching, 1000.0, defaultRate, blockSize).left, 3.0, 0.05);
}

// The fade counts samples, not time: the same 1010 samples at every rate.
TEST (TwoSetCrossfade, FadeLengthIsInSamplesAtAnyRate)
{
    for (double rate : { 22050.0, 96000.0, 192000.0 })
    {
        SCOPED_TRACE (rate);
        auto mud = std::make_unique<SingleEQ>();
        mud->prepare (specFor (rate, 64));
        mud->gainFactor = 0.4f;
        mud->scheduleRebuild();

        Stereo block (64);
        int samples = 0;
        while (mud->fadeBusy && samples < 10000)
        {
            run (*mud, block, 64);
            samples += 64;
        }
        EXPECT_EQ (samples, 1024) << "the swap happens at the end of the block holding sample 1010";
    }
}
}
