#pragma once

#include "Oscillators.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

/** Small helpers the demo sounds share. */
namespace SoundHelpers
{
using Series = Oscillators::HarmonicSeries;

inline double cents (double amount) { return std::pow (2.0, amount / 1200.0); }

inline Series series (double fundamental, double sampleRate, double bandLimit)
{
    Series s;
    s.fundamental = fundamental;
    s.sampleRate = sampleRate;
    s.bandLimit = bandLimit;
    return s;
}

inline void addToAllChannels (juce::AudioBuffer<float>& buffer, const Series& s)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        Oscillators::addHarmonicSeries (s, buffer.getWritePointer (channel), buffer.getNumSamples());
}

/** Copies channel 0 to the others, for sounds synthesised once and the same on every side. */
inline void copyFirstChannelToAll (juce::AudioBuffer<float>& buffer)
{
    for (int channel = 1; channel < buffer.getNumChannels(); ++channel)
        buffer.copyFrom (channel, 0, buffer, 0, 0, buffer.getNumSamples());
}
}
