#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** A parameter set as one complete host gesture, so that automation and the host's undo see one change;
    nothing when it holds the value already. Message thread. */
namespace ParameterGesture
{
void setNormalised (juce::AudioProcessorParameter& parameter, float normalised);

/** The same with a plain value (in the parameter's range). */
void set (juce::RangedAudioParameter& parameter, float value);
} // namespace ParameterGesture
