#include "EffectTestSupport.h"

#include <gtest/gtest.h>

using namespace effects_test;

namespace
{
constexpr float widenerMaxDb = 12.0f;

// As the settings update hands over "MudEQ" and "Widener" values.
void setMud (SingleEQ& mud, float value) { mud.setCutPercent (value); }
void setWidth (Widener& widener, float value) { widener.setWidthPercent (value); }

template <typename Unit>
std::unique_ptr<Unit> prepared (double rate)
{
    auto unit = std::make_unique<Unit>();
    unit->prepare (specFor (rate));
    return unit;
}

TEST (MudEQ, FullDepthCutsAroundTwoHundredTwentyHertz)
{
    auto mud = prepared<SingleEQ> (defaultRate);
    setMud (*mud, 100.0f);
    settle (*mud);

    EXPECT_NEAR (measureGainDb (*mud, 220.0, defaultRate).left, -7.96, 0.02);
    EXPECT_NEAR (measureGainDb (*mud, 220.0, defaultRate).right, -7.96, 0.02);
    EXPECT_NEAR (measureGainDb (*mud, 110.0, defaultRate).left, -2.5, 0.1);
    EXPECT_NEAR (measureGainDb (*mud, 440.0, defaultRate).left, -2.5, 0.1);
    EXPECT_NEAR (measureGainDb (*mud, 5000.0, defaultRate).left, 0.0, 0.05);
}

TEST (MudEQ, ZeroPassesTheInputUnchanged)
{
    auto mud = prepared<SingleEQ> (defaultRate);
    setMud (*mud, 0.0f);
    settle (*mud); // during a fade (1 - p) x + p x is x only to within rounding
    const auto input = sine (220.0, defaultRate, 4096, 0.9f);
    auto output = input;
    run (*mud, output);
    EXPECT_EQ (output.left, input.left);
    EXPECT_EQ (output.right, input.right);
}

// Each channel against the cascade of its four bells, as the framework's own peak filter gives it: the
// bells are an octave or so apart and overlap, so +12 dB bells give about +8.5 dB at 498 Hz.
TEST (Widener, FullWidthFollowsEachChannelsBellCascade)
{
    constexpr std::array<double, 4> frequencies{498.0, 1010.0, 3048.0, 6086.0};

    for (double rate : {44100.0, 48000.0, 96000.0})
    {
        SCOPED_TRACE (rate);
        auto widener = prepared<Widener> (rate);
        setWidth (*widener, 100.0f);
        settle (*widener);

        const auto cascadeDb = [&] (double probe, bool left)
        {
            double magnitude = 1.0;
            for (size_t bell = 0; bell < frequencies.size(); ++bell)
            {
                const bool boost = (bell % 2 == 0) == left;
                const float gain = juce::Decibels::decibelsToGain (boost ? widenerMaxDb : -widenerMaxDb);
                magnitude *= juce::dsp::IIR::Coefficients<float>::makePeakFilter (rate, (float) frequencies[bell], 1.0f, gain)
                                 ->getMagnitudeForFrequency (probe, rate);
            }
            return 20.0 * std::log10 (magnitude);
        };

        for (double probe : {100.0, 498.0, 750.0, 1010.0, 3048.0, 6086.0})
        {
            SCOPED_TRACE (probe);
            const auto measured = measureGainDb (*widener, probe, rate);
            EXPECT_NEAR (measured.left, cascadeDb (probe, true), 0.02);
            EXPECT_NEAR (measured.right, cascadeDb (probe, false), 0.02);
        }

        if (rate == 48000.0)
        {
            const auto at498 = measureGainDb (*widener, 498.0, rate);
            EXPECT_NEAR (at498.left, 8.5, 0.3);
            EXPECT_NEAR (at498.right, -8.5, 0.3);
        }
    }
}

TEST (Widener, ZeroPassesTheInputUnchanged)
{
    auto widener = prepared<Widener> (defaultRate);
    setWidth (*widener, 0.0f);
    settle (*widener);
    Stereo input (8192);
    juce::Random random (3);
    for (size_t i = 0; i < input.size(); ++i)
    {
        input.left[i] = random.nextFloat() - 0.5f;
        input.right[i] = random.nextFloat() - 0.5f;
    }
    auto output = input;
    run (*widener, output);
    EXPECT_EQ (output.left, input.left);
    EXPECT_EQ (output.right, input.right);
}

// The same unit with the shortcut for a set that passes its input unchanged turned off: it runs its
// filters on every block.
template <typename Unit>
struct AlwaysFiltering : Unit
{
    bool setPassesInputUnchanged (bool) const noexcept override { return false; }
};

/** Random stereo input through a unit whose setting goes to `values[i]` at the start of part i. */
template <typename Unit>
Stereo throughSettings (Unit& unit, void (*set) (Unit&, float), const std::vector<float>& values)
{
    unit.prepare (specFor (defaultRate));
    constexpr size_t partLength = 3000; // past the 310 + 700 samples of a crossfade
    Stereo all (partLength * values.size());
    juce::Random random (11);
    for (size_t i = 0; i < all.size(); ++i)
    {
        all.left[i] = random.nextFloat() - 0.5f;
        all.right[i] = random.nextFloat() - 0.5f;
    }
    for (size_t part = 0; part < values.size(); ++part)
    {
        set (unit, values[part]);
        Stereo piece (partLength);
        std::copy_n (all.left.begin() + (long) (part * partLength), partLength, piece.left.begin());
        std::copy_n (all.right.begin() + (long) (part * partLength), partLength, piece.right.begin());
        run (unit, piece, 64);
        std::copy_n (piece.left.begin(), partLength, all.left.begin() + (long) (part * partLength));
        std::copy_n (piece.right.begin(), partLength, all.right.begin() + (long) (part * partLength));
    }
    return all;
}

template <typename Unit>
void expectSkippingMatchesRunning (void (*set) (Unit&, float), const char* name)
{
    const std::vector<float> settings{0.0f, 100.0f, 0.0f, 35.0f, 0.0f, 0.0f};
    Unit skipping;
    AlwaysFiltering<Unit> running;
    const auto a = throughSettings<Unit> (skipping, set, settings);
    const auto b = throughSettings<Unit> (running, set, settings);
    EXPECT_EQ (a.left, b.left) << name;
    EXPECT_EQ (a.right, b.right) << name;
}

// At zero a unit skips its filters once their state has rung out; the samples must be those that
// running them gives, also on the way back to zero from a setting that left state behind.
TEST (FilterUnits, SkippingAUnitAtZeroSoundsExactlyAsRunningIt)
{
    expectSkippingMatchesRunning<Widener> (setWidth, "widener");
    expectSkippingMatchesRunning<SingleEQ> (setMud, "mud EQ");
}

TEST (FilterUnits, AUnityGainBellIsExactlyTheIdentityAtAnyFrequencyAndRate)
{
    for (const double rate : {22050.0, 44100.0, 48000.0, 96000.0, 192000.0})
        for (const double frequency : {2.0, 220.0, 498.0, 6086.0, 20000.0})
            EXPECT_TRUE (BiquadDesign::bell (rate, frequency, 1.0, 1.0).isIdentity()) << frequency << " Hz at " << rate;
    EXPECT_FALSE (BiquadDesign::bell (48000.0, 220.0, 1.0, 0.4).isIdentity());
}

// Going from 0 to full width fades over the usual 310 + 700 samples.
TEST (Widener, WidthChangeCrossfades)
{
    auto widener = prepared<Widener> (defaultRate);
    setWidth (*widener, 0.0f);
    settle (*widener);
    setWidth (*widener, 100.0f);

    const auto input = sine (498.0, defaultRate, 2048, 0.25f);
    auto output = input;
    run (*widener, output, 64);

    for (size_t i = 0; i < 310; ++i)
        ASSERT_EQ (output.left[i], input.left[i]) << "sample " << i;
    EXPECT_GT (amplitudeAt (output.left, 1010, 498.0, defaultRate), 0.25 * 2.5);
    EXPECT_LT (amplitudeAt (output.right, 1010, 498.0, defaultRate), 0.25 * 0.4);
}
}
