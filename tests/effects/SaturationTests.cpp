#include "EffectTestSupport.h"

#include <gtest/gtest.h>

using namespace effects_test;

namespace
{
constexpr size_t rampFrames = 200;

// As the settings update hands over a new "Saturation" value.
void setControl (Saturation& unit, float value) { unit.setAmount (value); }

std::unique_ptr<Saturation> settledSaturation (float value)
{
    auto unit = std::make_unique<Saturation>();
    setControl (*unit, value);
    settle (*unit, 1024);
    return unit;
}

TEST (Saturation, ZeroPassesTheSignalUnchanged)
{
    auto unit = settledSaturation (0.0f);
    const auto input = sine (100.0, defaultRate, 2048, 1.5f);
    auto output = input;
    run (*unit, output);
    EXPECT_EQ (output.left, input.left);
    EXPECT_EQ (output.right, input.right);
}

struct SaturationCase
{
    float input, expected, tolerance;
};

class FullSaturation : public ::testing::TestWithParam<SaturationCase>
{};

// At 100 the bend is 0.6: 0.5 becomes 0.8, the full-scale values stay put, and small signals get 4 x.
TEST_P (FullSaturation, MapsSteadyInput)
{
    const auto& c = GetParam();
    auto unit = settledSaturation (100.0f);
    auto signal = constant (c.input, 32);
    run (*unit, signal);
    for (size_t i = 0; i < signal.size(); ++i)
    {
        ASSERT_NEAR (signal.left[i], c.expected, c.tolerance);
        ASSERT_EQ (signal.right[i], signal.left[i]);
    }
}

INSTANTIATE_TEST_SUITE_P (Curve, FullSaturation,
                          ::testing::Values (SaturationCase{0.5f, 0.8f, 1.0e-6f}, SaturationCase{-0.5f, -0.8f, 1.0e-6f},
                                             SaturationCase{1.0f, 1.0f, 1.0e-6f}, SaturationCase{-1.0f, -1.0f, 1.0e-6f},
                                             SaturationCase{1.0e-4f, 4.0e-4f, 1.0e-6f}, SaturationCase{0.0f, 0.0f, 0.0f}));

// A jump of the control glides over 200 frames; each call uses the value from before its ramp step,
// and both channels see the same ramp.
TEST (Saturation, ControlRampsOverTwoHundredFrames)
{
    auto unit = settledSaturation (0.0f);
    setControl (*unit, 100.0f);
    ASSERT_FALSE (unit->isSettled());

    auto signal = constant (0.5f, 2 * rampFrames);
    run (*unit, signal, 48);
    EXPECT_TRUE (unit->isSettled());

    EXPECT_EQ (signal.left[0], 0.5f) << "the first frame still uses the old amount";
    for (size_t i = 1; i < rampFrames; ++i)
    {
        ASSERT_GT (signal.left[i], signal.left[i - 1]) << "frame " << i;
        ASSERT_LT (signal.left[i], 0.8f) << "frame " << i;
    }
    for (size_t i = rampFrames; i < signal.size(); ++i)
        ASSERT_NEAR (signal.left[i], 0.8f, 1.0e-6f) << "frame " << i;
    EXPECT_EQ (signal.right, signal.left);
}

TEST (Saturation, BypassedLeavesTheBlockAlone)
{
    auto unit = settledSaturation (100.0f);
    unit->setBypassed (true);
    auto signal = constant (0.5f, 64);
    run (*unit, signal);
    EXPECT_EQ (signal.left[63], 0.5f);
    EXPECT_EQ (signal.right[63], 0.5f);
}

// A value from outside the control's range (a bad state, a direct write) is held to it: the curve's
// denominator would otherwise reach zero.
TEST (Saturation, OutOfRangeControlStaysFinite)
{
    auto unit = settledSaturation (250.0f);
    auto signal = sine (50.0, defaultRate, 4096, 1.0f);
    run (*unit, signal);
    EXPECT_EQ (countUnusable (signal), 0u);
    EXPECT_LE (*std::max_element (signal.left.begin(), signal.left.end()), 1.0f);
}
}
