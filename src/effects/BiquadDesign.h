#pragma once

#include <juce_dsp/juce_dsp.h>

/** The normalised coefficients of one second-order section (a0 already divided out), and the formulas
    the EQs, the mud EQ and the widener design their filters with.

    Every design clamps its frequency to just below Nyquist (see maximumFrequencyRatio): a 20 kHz band or
    a widener bell can sit above Nyquist at a low host rate, where these formulas turn unstable or flip
    their response. Bells and shelves also keep a 2 Hz floor; the pass filters do not. */
struct BiquadDesign
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;

    /** True for the design that passes its input unchanged (the default one). */
    bool isIdentity() const noexcept { return b0 == 1.0 && b1 == 0.0 && b2 == 0.0 && a1 == 0.0 && a2 == 0.0; }

    /** Design frequencies are limited to this fraction of the sample rate: close enough to Nyquist that a
        top band still acts on the top octave, far enough that tan() and the filter poles stay tame. */
    static constexpr double maximumFrequencyRatio = 0.49;

    /** Bell and shelf designs treat lower frequencies as this (Hz). */
    static constexpr double bellAndShelfFloorHz = 2.0;

    /** Linear gain of a decibel value; at or below -100 dB it is silence (0). */
    static float decibelsToGain (float decibels) noexcept;

    /** Peak (bell) filter; gainFactor 1 gives a flat filter. */
    static BiquadDesign bell (double sampleRate, double frequency, double q, double gainFactor) noexcept;
    static BiquadDesign lowPass (double sampleRate, double frequency, double q) noexcept;
    static BiquadDesign highPass (double sampleRate, double frequency, double q) noexcept;
    static BiquadDesign lowShelf (double sampleRate, double frequency, double q, double gainFactor) noexcept;
    static BiquadDesign highShelf (double sampleRate, double frequency, double q, double gainFactor) noexcept;
};
