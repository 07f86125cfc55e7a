#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The loudness of a stereo render as ITU-R BS.1770 measures it (libebur128): the integrated loudness
    with both gates, and the true peak (the peak between samples, found by oversampling). */
struct LoudnessFigures
{
    double integratedLufs = -HUGE_VAL;
    double truePeakDbtp = -HUGE_VAL;
};

LoudnessFigures measureLoudness (const juce::AudioBuffer<float>& audio, double sampleRate);
