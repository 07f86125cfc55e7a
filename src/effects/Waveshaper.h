#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

/** The distortion's drive and waveshapers, shared by the audio path and the distortion window's
    drawing. Modes: 1 tanh, 2 asymmetric clip, 3 symmetric clip, 4 fold (whose loop differs between
    the two, so each side keeps its own; see MultibandDistortion and TransferCurve). */
namespace waveshaper
{
constexpr float percent = 100.0f;
constexpr float softDriveRange = 19.0f; // tanh and asymmetric clip: gain 1 .. 20
constexpr float hardDriveRange = 11.0f; // symmetric clip and fold: gain 1 .. 12
constexpr float asymmetricFloor = -0.1f;

inline bool isSoft (int mode) noexcept { return mode == 1 || mode == 2; }
inline float softGain (float drive) noexcept { return 1.0f + softDriveRange * drive / percent; }
inline float hardGain (float drive) noexcept { return 1.0f + hardDriveRange * drive / percent; }

/** Modes 1 to 3 on an already driven value. */
template <int mode>
inline float clipOrSaturate (float v) noexcept
{
    static_assert (mode >= 1 && mode <= 3);
    if constexpr (mode == 1)
        return std::tanh (v);
    else if constexpr (mode == 2)
        return juce::jlimit (asymmetricFloor, 1.0f, v);
    else
        return juce::jlimit (-1.0f, 1.0f, v);
}
}
