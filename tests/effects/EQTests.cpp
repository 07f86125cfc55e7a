#include "EffectTestSupport.h"

#include <gtest/gtest.h>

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

class EQResponse : public ::testing::TestWithParam<ResponseCase> {};

// Pass filters ignore the gain, bells and shelves follow it; measured on the unit's output.
TEST_P (EQResponse, MeasuredGainMatchesBandType)
{
    const auto& c = GetParam();
    auto eq = settledEQ (defaultRate, { c.band });
    const auto gains = measureGainDb (*eq, c.probeHz, defaultRate);

    EXPECT_NEAR (gains.left, c.expectedDb, c.toleranceDb);
    EXPECT_NEAR (gains.right, c.expectedDb, c.toleranceDb);
}

INSTANTIATE_TEST_SUITE_P (
    BandTypes, EQResponse,
    ::testing::Values (
        ResponseCase { "bell +9 dB at its centre", { 1, EQ::bell, 1000.0f, 9.0f }, 1000.0, 9.0, 0.05 },
        ResponseCase { "bell -9 dB at its centre", { 2, EQ::bell, 250.0f, -9.0f, 3.0f }, 250.0, -9.0, 0.05 },
        ResponseCase { "bell leaves far frequencies alone", { 1, EQ::bell, 1000.0f, 9.0f, 5.0f }, 8000.0, 0.0, 0.2 },
        // 8 kHz is far enough up a 48 kHz band for the warping to add 1.7 dB to the analogue -36.1 dB.
        ResponseCase { "low-pass at 0 dB gain still cuts", { 0, EQ::lowPass, 1000.0f, 0.0f, 0.707f }, 8000.0, -37.8, 0.1 },
        ResponseCase { "low-pass passes below its corner", { 0, EQ::lowPass, 1000.0f, 0.0f, 0.707f }, 100.0, 0.0, 0.05 },
        ResponseCase { "low-pass ignores a gain", { 0, EQ::lowPass, 1000.0f, 9.0f, 0.707f }, 100.0, 0.0, 0.05 },
        ResponseCase { "low-pass Q shows at the corner", { 0, EQ::lowPass, 1000.0f, 0.0f, 2.0f }, 1000.0, 6.02, 0.1 },
        ResponseCase { "high-pass at 0 dB gain still cuts", { 3, EQ::highPass, 1000.0f, 0.0f, 0.707f }, 125.0, -36.1, 0.5 },
        ResponseCase { "high-pass ignores a gain", { 3, EQ::highPass, 1000.0f, -9.0f, 0.707f }, 10000.0, 0.0, 0.05 },
        ResponseCase { "low shelf lifts the lows", { 0, EQ::lowShelf, 500.0f, 9.0f, 0.707f }, 40.0, 9.0, 0.1 },
        ResponseCase { "low shelf leaves the highs", { 0, EQ::lowShelf, 500.0f, 9.0f, 0.707f }, 10000.0, 0.0, 0.1 },
        ResponseCase { "high shelf cuts the highs", { 3, EQ::highShelf, 2000.0f, -9.0f, 0.707f }, 18000.0, -9.0, 0.15 },
        ResponseCase { "high shelf leaves the lows", { 3, EQ::highShelf, 2000.0f, -9.0f, 0.707f }, 60.0, 0.0, 0.1 }));

TEST (EQ, BellsCascadeAcrossBands)
{
    auto eq = settledEQ (defaultRate, { { 0, EQ::bell, 100.0f, 6.0f, 4.0f }, { 3, EQ::bell, 5000.0f, -6.0f, 4.0f } });
    EXPECT_NEAR (measureGainDb (*eq, 100.0, defaultRate).left, 6.0, 0.1);
    EXPECT_NEAR (measureGainDb (*eq, 5000.0, defaultRate).right, -6.0, 0.1);
}

// Gating reads the current modes and gains, not the coefficients: a band that cannot change the sound is
// not run at all, even while its filters still hold an audible curve.
TEST (EQ, BandsThatCannotChangeTheSoundAreSkipped)
{
    const BandSetup boost { 1, EQ::bell, 1000.0f, 9.0f };
    const auto input = sine (1000.0, defaultRate, 4096);

    {
        auto eq = settledEQ (defaultRate, { boost });
        eq->bands[1].gainDb = 0.0f; // stored, not yet rebuilt: the filters still boost
        auto output = input;
        run (*eq, output);
        EXPECT_EQ (output.left, input.left);
        EXPECT_EQ (output.right, input.right);
    }
    {
        auto eq = settledEQ (defaultRate, { boost });
        eq->modes[1] = EQ::off;
        auto output = input;
        run (*eq, output);
        EXPECT_EQ (output.left, input.left);
    }
    {
        auto eq = settledEQ (defaultRate, { { 1, EQ::off, 1000.0f, 9.0f } });
        auto output = input;
        run (*eq, output);
        EXPECT_EQ (output.left, input.left) << "mode 2 is silent whatever its gain";
    }
    {
        auto eq = settledEQ (defaultRate, { { 1, EQ::highShelf, 300.0f, 0.0f } });
        auto output = input;
        run (*eq, output);
        EXPECT_EQ (output.left, input.left) << "a shelf at 0 dB is skipped";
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
        auto eq = settledEQ (rate, { { 0, mode, frequency, 9.0f, 0.707f } });
        auto output = noise;
        run (*eq, output);
        return output.left;
    };

    for (int mode : { (int) EQ::bell, (int) EQ::lowShelf, (int) EQ::highShelf })
    {
        SCOPED_TRACE (mode);
        EXPECT_EQ (render (mode, 0.5f), render (mode, 2.0f));
        EXPECT_EQ (render (mode, 1.0f), render (mode, 2.0f));
        EXPECT_NE (render (mode, 2.0f), render (mode, 4.0f));
    }
    for (int mode : { (int) EQ::lowPass, (int) EQ::highPass })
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
        auto eq = settledEQ (rate, { { 3, EQ::bell, 20000.0f, 9.0f } });
        EXPECT_NEAR (measureGainDb (*eq, 0.49 * rate, rate).left, 9.0, 0.1);
        EXPECT_NEAR (measureGainDb (*eq, 500.0, rate).left, 0.0, 0.1);
    }
    {
        auto eq = settledEQ (rate, { { 3, EQ::lowPass, 20000.0f, 0.0f } });
        EXPECT_NEAR (measureGainDb (*eq, 1000.0, rate).left, 0.0, 0.05);
    }
    {
        auto eq = settledEQ (rate, { { 3, EQ::highPass, 20000.0f, 0.0f } });
        EXPECT_LT (measureGainDb (*eq, 1000.0, rate).left, -60.0);
    }
}

// Until the first settings update after preparing, both sets are high-pass, bell, bell, low-pass at the
// band settings, whatever the modes say.
TEST (EQ, PrepareGivesFixedStartingTypes)
{
    EQ eq;
    configure (eq, { { 0, EQ::bell, 1000.0f, 3.0f } });
    eq.prepare (specFor (defaultRate));
    EXPECT_LT (measureGainDb (eq, 100.0, defaultRate).left, -30.0) << "band 1 starts as a high-pass";

    eq.applySettings();
    settle (eq);
    EXPECT_NEAR (measureGainDb (eq, 100.0, defaultRate).left, 0.0, 0.3) << "the update makes it the bell it is";
    EXPECT_NEAR (measureGainDb (eq, 1000.0, defaultRate).left, 3.0, 0.05);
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
    for (int mode : { (int) EQ::lowPass, (int) EQ::highPass })
        for (float frequency : { 0.0f, 0.01f, 0.3f, 3.0f })
            for (float q : { 0.1f, 5.0f })
            {
                SCOPED_TRACE (testing::Message() << "mode " << mode << " at " << frequency << " Hz, Q " << q);
                auto eq = settledEQ (rate, { { 0, mode, frequency, 0.0f, q } });
                auto step = constant (1.0f, (size_t) rate * 2);
                run (*eq, step);
                EXPECT_EQ (countUnusable (step), 0u);
                const auto peak = std::max_element (step.left.begin(), step.left.end(),
                                                    [] (float a, float b) { return std::abs (a) < std::abs (b); });
                EXPECT_LT (std::abs (*peak), 10.0f);
            }
}
}
