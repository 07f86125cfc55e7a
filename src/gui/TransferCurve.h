#pragma once

#include <juce_graphics/juce_graphics.h>

/** The distortion window's drawing of one band's complete transfer curve: drive, waveshaper, slope and
    mix, evaluated in single precision from the band's slider values (it runs no audio). */
struct TransferCurve
{
    int mode = 1;       // 1 tanh, 2 asymmetric clip, 3 clip, 4 (and others) fold
    float drive = 0.0f; // 0 .. 100
    float slope = 0.0f; // -0.995 .. 0.995
    float mix = 100.0f; // 0 .. 100

    /** Reflections of the drawn fold: the largest driven input the square shows is just under 12, which
        six passes bring back into -1 .. 1, so the drawn fold equals the audio fold over the whole square. */
    static constexpr int foldPasses = 6;

    /** The waveshaper of the mode after the drive gain, for an input t. */
    float shaped (float t) const noexcept;

    /** The band's output for an input t: shaped, bent by the slope and mixed with t. */
    float output (float t) const noexcept;

    /** The curve across a square of side s at (x0, y0): one point per column from a 2-pixel run on the left
        edge to x0 + s - 1, kept one pixel inside the top and bottom edges. */
    juce::Path path (float x0, float y0, int s) const;
};
