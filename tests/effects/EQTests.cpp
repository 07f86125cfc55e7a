#include "EffectTestSupport.h"
#include "effects/BiquadDesign.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <complex>

using namespace effects_test;

namespace
{
struct ResponseCase
{
    const char* name;
    BandSetup band;
    double probeHz;
    double expectedDb;
    double toleranceDb;
};

void PrintTo (const ResponseCase& c, std::ostream* os) { *os << c.name; }

class EQResponse : public ::testing::TestWithParam<ResponseCase>
{};

// Pass filters ignore the gain, bells and shelves follow it; measured on the unit's output.
TEST_P (EQResponse, MeasuredGainMatchesBandType)
{
    const auto& c = GetParam();
    auto eq = settledEQ (defaultRate, {c.band});
    const auto gains = measureGainDb (*eq, c.probeHz, defaultRate);

    EXPECT_NEAR (gains.left, c.expectedDb, c.toleranceDb);
    EXPECT_NEAR (gains.right, c.expectedDb, c.toleranceDb);
}

INSTANTIATE_TEST_SUITE_P (
    BandTypes, EQResponse,
    ::testing::Values (ResponseCase{"bell +9 dB at its centre", {1, EQ::bell, 1000.0f, 9.0f}, 1000.0, 9.0, 0.05},
                       ResponseCase{"bell -9 dB at its centre", {2, EQ::bell, 250.0f, -9.0f, 3.0f}, 250.0, -9.0, 0.05},
                       ResponseCase{"bell leaves far frequencies alone", {1, EQ::bell, 1000.0f, 9.0f, 5.0f}, 8000.0, 0.0, 0.2},
                       // 8 kHz is far enough up a 48 kHz band for the warping to add 1.7 dB to the analogue -36.1 dB.
                       ResponseCase{"low-pass at 0 dB gain still cuts", {0, EQ::lowPass, 1000.0f, 0.0f, 0.707f}, 8000.0, -37.8, 0.1},
                       ResponseCase{"low-pass passes below its corner", {0, EQ::lowPass, 1000.0f, 0.0f, 0.707f}, 100.0, 0.0, 0.05},
                       ResponseCase{"low-pass ignores a gain", {0, EQ::lowPass, 1000.0f, 9.0f, 0.707f}, 100.0, 0.0, 0.05},
                       ResponseCase{"low-pass Q shows at the corner", {0, EQ::lowPass, 1000.0f, 0.0f, 2.0f}, 1000.0, 6.02, 0.1},
                       ResponseCase{"high-pass at 0 dB gain still cuts", {3, EQ::highPass, 1000.0f, 0.0f, 0.707f}, 125.0, -36.1, 0.5},
                       ResponseCase{"high-pass ignores a gain", {3, EQ::highPass, 1000.0f, -9.0f, 0.707f}, 10000.0, 0.0, 0.05},
                       ResponseCase{"low shelf lifts the lows", {0, EQ::lowShelf, 500.0f, 9.0f, 0.707f}, 40.0, 9.0, 0.1},
                       ResponseCase{"low shelf leaves the highs", {0, EQ::lowShelf, 500.0f, 9.0f, 0.707f}, 10000.0, 0.0, 0.1},
                       ResponseCase{"high shelf cuts the highs", {3, EQ::highShelf, 2000.0f, -9.0f, 0.707f}, 18000.0, -9.0, 0.15},
                       ResponseCase{"high shelf leaves the lows", {3, EQ::highShelf, 2000.0f, -9.0f, 0.707f}, 60.0, 0.0, 0.1}));

TEST (EQ, BellsCascadeAcrossBands)
{
    auto eq = settledEQ (defaultRate, {{0, EQ::bell, 100.0f, 6.0f, 4.0f}, {3, EQ::bell, 5000.0f, -6.0f, 4.0f}});
    EXPECT_NEAR (measureGainDb (*eq, 100.0, defaultRate).left, 6.0, 0.1);
    EXPECT_NEAR (measureGainDb (*eq, 5000.0, defaultRate).right, -6.0, 0.1);
}

// A band that cannot change the sound (a bell or shelf at 0 dB, an "off" band) is not run at all once
// its set has been rebuilt; until the crossfade has ended the old set keeps running it, so nothing
// switches abruptly.
TEST (EQ, BandsThatCannotChangeTheSoundAreSkippedOnceTheirSetIsRebuilt)
{
    const BandSetup boost{1, EQ::bell, 1000.0f, 9.0f};
    const auto input = sine (1000.0, defaultRate, 4096);

    {
        auto eq = settledEQ (defaultRate, {boost});
        auto stillBoosting = settledEQ (defaultRate, {boost});
        configure (*eq, {{1, EQ::bell, 1000.0f, 0.0f}});
        auto fading = input, boosted = input;
        run (*eq, fading);
        run (*stillBoosting, boosted);
        const auto held = (size_t) TwoSetCrossfade::fadeDelay;
        EXPECT_TRUE (std::equal (fading.left.begin(), fading.left.begin() + (long) held, boosted.left.begin()))
            << "during the hold the old set still boosts";
        EXPECT_NE (fading.left, input.left);

        settle (*eq);
        auto rebuilt = input;
        run (*eq, rebuilt);
        EXPECT_EQ (rebuilt.left, input.left);
        EXPECT_EQ (rebuilt.right, input.right);
    }
    for (const auto& silentBand : {BandSetup{1, EQ::off, 1000.0f, 9.0f}, BandSetup{1, EQ::highShelf, 300.0f, 0.0f}})
    {
        auto eq = settledEQ (defaultRate, {silentBand});
        auto output = input;
        run (*eq, output);
        EXPECT_EQ (output.left, input.left) << "mode " << silentBand.mode;
    }
}

// Switching a band to 0 dB or off, and back, fades with the crossfade: the largest step between samples
// stays that of the steady sine. A band that comes back starts from silence, not from the state it had
// when it stopped.
TEST (EQ, ABandSwitchedOffAndBackOnNeverClicks)
{
    constexpr double frequency = 1000.0;
    const float steadyStep =
        0.25f * 2.0f * (float) std::sin (juce::MathConstants<double>::pi * frequency / defaultRate) * juce::Decibels::decibelsToGain (9.0f);
    struct Case
    {
        const char* name;
        int mode;
        float gainDb;
    };
    for (const auto& c : {Case{"0 dB", EQ::bell, 0.0f}, Case{"off", EQ::off, 9.0f}})
    {
        SCOPED_TRACE (c.name);
        auto eq = settledEQ (defaultRate, {{1, EQ::bell, (float) frequency, 9.0f, 1.0f}});
        auto warm = sine (frequency, defaultRate, 4096);
        run (*eq, warm);

        const auto switchTo = [&] (int mode, float gainDb) { configure (*eq, {{1, mode, (float) frequency, gainDb, 1.0f}}); };
        auto signal = sine (frequency, defaultRate, 512 * 94);
        float largest = 0.0f;
        for (size_t start = 0; start < signal.size(); start += 512)
        {
            if (start == 4096)
                switchTo (c.mode, c.gainDb);
            if (start == 24576)
                switchTo (EQ::bell, 9.0f);
            auto block = Stereo (512);
            std::copy_n (signal.left.begin() + (long) start, 512, block.left.begin());
            std::copy_n (signal.right.begin() + (long) start, 512, block.right.begin());
            run (*eq, block);
            for (size_t i = 0; i < 512; ++i)
                signal.left[start + i] = block.left[i];
        }
        for (size_t i = 1; i < signal.size(); ++i)
            largest = juce::jmax (largest, std::abs (signal.left[i] - signal.left[i - 1]));
        EXPECT_LT (largest, steadyStep * 1.05f);
    }
}

// Bass lives at 20-60 Hz: a narrow low bell must measure as designed at every host rate, where
// single-precision filters drift by up to a decibel at 192 kHz.
TEST (EQ, LowNarrowBandsMatchTheirDesignAtEveryRate)
{
    struct Case
    {
        int mode;
        float frequency, gainDb, q;
        double probeHz;
    };
    const Case cases[] = {
        {EQ::bell, 20.0f, 9.0f, 5.0f, 20.0}, {EQ::bell, 40.0f, -9.0f, 3.0f, 40.0}, {EQ::lowShelf, 30.0f, 6.0f, 1.0f, 20.0}};
    for (double rate : {22050.0, 44100.0, 96000.0, 192000.0})
        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, mode " << c.mode << " at " << c.frequency << " Hz");
            auto eq = settledEQ (rate, {{0, c.mode, c.frequency, c.gainDb, c.q}});

            const double gain = std::pow (10.0, c.gainDb / 20.0);
            const auto design = c.mode == EQ::bell ? BiquadDesign::bell (rate, c.frequency, c.q, gain)
                                                   : BiquadDesign::lowShelf (rate, c.frequency, c.q, gain);
            const std::complex<double> z = std::polar (1.0, -juce::MathConstants<double>::twoPi * c.probeHz / rate);
            const double designDb =
                20.0 * std::log10 (std::abs ((design.b0 + design.b1 * z + design.b2 * z * z) / (1.0 + design.a1 * z + design.a2 * z * z)));

            // Two seconds to settle a 4 Hz wide bell, then whole cycles of the probe.
            const auto settleSamples = (size_t) (2.0 * rate);
            auto signal = sine (c.probeHz, rate, settleSamples + (size_t) rate);
            run (*eq, signal);
            const double measuredDb = 20.0 * std::log10 (amplitudeAt (signal.left, settleSamples, c.probeHz, rate) / 0.25);
            EXPECT_NEAR (measuredDb, designDb, 0.05);
        }
}

// The pass filters have no 2 Hz floor, the bell and shelves do: below 2 Hz a bell's output no longer
// depends on its frequency, a high-pass's still does.
TEST (EQ, TwoHertzFloorAppliesToBellsAndShelvesOnly)
{
    constexpr double rate = 22050.0;
    Stereo noise (16384);
    juce::Random random (7);
    for (size_t i = 0; i < noise.size(); ++i)
        noise.left[i] = noise.right[i] = random.nextFloat() - 0.5f;

    const auto render = [&] (int mode, float frequency)
    {
        auto eq = settledEQ (rate, {{0, mode, frequency, 9.0f, 0.707f}});
        auto output = noise;
        run (*eq, output);
        return output.left;
    };

    for (int mode : {(int) EQ::bell, (int) EQ::lowShelf, (int) EQ::highShelf})
    {
        SCOPED_TRACE (mode);
        EXPECT_EQ (render (mode, 0.5f), render (mode, 2.0f));
        EXPECT_EQ (render (mode, 1.0f), render (mode, 2.0f));
        EXPECT_NE (render (mode, 2.0f), render (mode, 4.0f));
    }
    for (int mode : {(int) EQ::lowPass, (int) EQ::highPass})
    {
        SCOPED_TRACE (mode);
        EXPECT_NE (render (mode, 0.5f), render (mode, 2.0f));
    }
}

// A band set above Nyquist (20 kHz at a 22.05 kHz host) is designed at 0.49 x the rate: stable, acting on
// the top of the spectrum and leaving the rest alone.
TEST (EQ, BandsAboveNyquistStaySensible)
{
    constexpr double rate = 22050.0;
    {
        auto eq = settledEQ (rate, {{3, EQ::bell, 20000.0f, 9.0f}});
        EXPECT_NEAR (measureGainDb (*eq, 0.49 * rate, rate).left, 9.0, 0.1);
        EXPECT_NEAR (measureGainDb (*eq, 500.0, rate).left, 0.0, 0.1);
    }
    {
        auto eq = settledEQ (rate, {{3, EQ::lowPass, 20000.0f, 0.0f}});
        EXPECT_NEAR (measureGainDb (*eq, 1000.0, rate).left, 0.0, 0.05);
    }
    {
        auto eq = settledEQ (rate, {{3, EQ::highPass, 20000.0f, 0.0f}});
        EXPECT_LT (measureGainDb (*eq, 1000.0, rate).left, -60.0);
    }
}

// Preparing builds both sets as high-pass, bell, bell, low-pass at the band settings, whatever the modes
// say; the first settings update after construction, or applying the settings at once (what preparing
// the chain does next), makes them the bands they are.
TEST (EQ, PrepareGivesFixedStartingTypes)
{
    {
        SCOPED_TRACE ("settings given before preparing, then applied at once");
        EQ eq;
        configure (eq, {{0, EQ::bell, 1000.0f, 3.0f}});
        eq.prepare (specFor (defaultRate));
        EXPECT_LT (measureGainDb (eq, 100.0, defaultRate).left, -30.0) << "band 1 starts as a high-pass at its frequency";

        eq.applyImmediately();
        EXPECT_NEAR (measureGainDb (eq, 100.0, defaultRate).left, 0.0, 0.3) << "now it is the bell it is";
        EXPECT_NEAR (measureGainDb (eq, 1000.0, defaultRate).left, 3.0, 0.05);
    }
    {
        SCOPED_TRACE ("first settings update after preparing");
        EQ eq;
        eq.prepare (specFor (defaultRate));
        // The unit's own band 1 is at 20 Hz: its high-pass takes 5 Hz down by more than 20 dB.
        EXPECT_LT (measureGainDb (eq, 5.0, defaultRate).left, -20.0) << "band 1 starts as a high-pass";

        configure (eq, {{0, EQ::bell, 1000.0f, 3.0f}});
        settle (eq);
        EXPECT_NEAR (measureGainDb (eq, 5.0, defaultRate).left, 0.0, 0.3) << "the update makes it the bell it is";
        EXPECT_NEAR (measureGainDb (eq, 1000.0, defaultRate).left, 3.0, 0.05);
    }
}
}

namespace
{
// Far below the parameter range (the curve editor or a damaged state could still hand such values over)
// the float-rounded poles of a pass filter would sit on or past the unit circle; the designs keep them
// inside, so a step input gives a bounded, finite output.
TEST (EQ, PassFiltersFarBelowRangeStayStable)
{
    constexpr double rate = 192000.0;
    for (int mode : {(int) EQ::lowPass, (int) EQ::highPass})
        for (float frequency : {0.0f, 0.01f, 0.3f, 3.0f})
            for (float q : {0.1f, 5.0f})
            {
                SCOPED_TRACE (testing::Message() << "mode " << mode << " at " << frequency << " Hz, Q " << q);
                auto eq = settledEQ (rate, {{0, mode, frequency, 0.0f, q}});
                auto step = constant (1.0f, (size_t) rate * 2);
                run (*eq, step);
                EXPECT_EQ (countUnusable (step), 0u);
                const auto peak =
                    std::max_element (step.left.begin(), step.left.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); });
                EXPECT_LT (std::abs (*peak), 10.0f);
            }
}
}
