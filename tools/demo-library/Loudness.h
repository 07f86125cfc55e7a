#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Loudness as ITU-R BS.1770 defines it (K-weighting and both gates), measured with libebur128. */
namespace Loudness
{
/** The integrated loudness in LUFS of a sample as the plug-in plays it: a mono sample sounds on both
    outputs, so it counts as two equal channels. Silence gives minus infinity. */
double integratedAsPlayed (const juce::AudioBuffer<float>& audio, double sampleRate);
}
