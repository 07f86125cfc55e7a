#include "TransferCurve.h"

#include "effects/ShapingCurve.h"

#include <cmath>

namespace
{
constexpr float softDriveRange = 19.0f; // tanh and asymmetric clip: gain 1 .. 20
constexpr float hardDriveRange = 11.0f; // clip and fold: gain 1 .. 12
constexpr float asymmetricFloor = -0.1f;
} // namespace

float TransferCurve::shaped (float t) const noexcept
{
    const bool soft = mode == 1 || mode == 2;
    const float v = (1.0f + (soft ? softDriveRange : hardDriveRange) * drive / 100.0f) * t;
    switch (mode)
    {
    case 1:
        return std::tanh (v);
    case 2:
        return juce::jlimit (asymmetricFloor, 1.0f, v);
    case 3:
        return juce::jlimit (-1.0f, 1.0f, v);
    default:
        break;
    }

    float folded = v;
    for (int pass = 0; pass < foldPasses; ++pass)
    {
        if (folded < -1.0f)
            folded = -2.0f - folded;
        else if (folded > 1.0f)
            folded = 2.0f - folded;
    }
    return folded;
}

float TransferCurve::output (float t) const noexcept { return t * (1.0f - mix / 100.0f) + shapingCurve (shaped (t), slope) * mix / 100.0f; }

juce::Path TransferCurve::path (float x0, float y0, int s) const
{
    const float side = (float) s;
    auto y = [side] (float out) { return juce::jlimit (1.0f, side - 1.0f, (side - 1.0f) - (out + 1.0f) * (side - 2.0f) / 2.0f); };
    auto input = [side] (int column) { return (float) (column + 1) * (2.0f / side) - 1.0f; };

    juce::Path curve;
    curve.startNewSubPath (x0, y0 + y (output (input (0))));
    for (int column = 0; column <= s - 3; ++column)
        curve.lineTo (x0 + 2.0f + (float) column, y0 + y (output (input (column))));
    return curve;
}
