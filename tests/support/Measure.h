/*
 * Measures test output: the frequency of a steady tone from its rising zero crossings, and the RMS
 * level of a stretch of one channel.
 */
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace test_support
{
/** Frequency of a steady tone from its rising zero crossings (interpolated). */
inline double zeroCrossingFrequency (const float* samples, int numSamples, double sampleRate)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (int i = 1; i < numSamples; ++i)
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
        {
            /* Linear interpolation between the two samples: -0.25 followed by 0.75 places the
               crossing a quarter of the way past i - 1. */
            const double at = (i - 1) + samples[i - 1] / (double) (samples[i - 1] - samples[i]);
            if (first < 0.0)
                first = at;
            else
                ++crossings;
            last = at;
        }
    /* The first crossing is only the start, so fewer than two crossings give 0. */
    return crossings > 0 ? crossings * sampleRate / (last - first) : 0.0;
}

inline float rms (const juce::AudioBuffer<float>& audio, int channel, int start, int length)
{
    return audio.getRMSLevel (channel, start, length);
}
}
