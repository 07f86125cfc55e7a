/*
 * Evaluates a band's distortion chain for one input value and traces it across a square as a path.
 */
#include "TransferCurve.h"

#include "effects/ShapingCurve.h"
#include "effects/Waveshaper.h"

#include <cmath>

float TransferCurve::shaped (float t) const noexcept
{
    // Soft and hard modes use different drive gains, applied before the shaper.
    const float v = (waveshaper::isSoft (mode) ? waveshaper::softGain (drive) : waveshaper::hardGain (drive)) * t;
    switch (mode)
    {
        case 1: return waveshaper::clipOrSaturate<1> (v);
        case 2: return waveshaper::clipOrSaturate<2> (v);
        case 3: return waveshaper::clipOrSaturate<3> (v);
        default: break;
    }

    // Every other mode folds. Each pass mirrors the value once about ±1: 3.5 becomes 2 - 3.5 =
    // -1.5, then -2 + 1.5 = -0.5.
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
    // Output 1 maps to y 1 and output -1 to y s - 1, clamped inside those rows. The input for
    // column c is (c + 1) * 2 / s - 1, so with s = 100 the first column shows input -0.98.
    auto y = [side] (float out) { return juce::jlimit (1.0f, side - 1.0f, (side - 1.0f) - (out + 1.0f) * (side - 2.0f) / 2.0f); };
    auto input = [side] (int column) { return (float) (column + 1) * (2.0f / side) - 1.0f; };

    juce::Path curve;
    // The start point at x0 and the first loop point at x0 + 2 share one y, which makes the
    // 2-pixel run.
    curve.startNewSubPath (x0, y0 + y (output (input (0))));
    for (int column = 0; column <= s - 3; ++column)
        curve.lineTo (x0 + 2.0f + (float) column, y0 + y (output (input (column))));
    return curve;
}
