#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ParameterGesture
{
/** Sets a parameter (plain value) as one complete host gesture, so that automation and the host's undo
    see one change; nothing when it holds the value already. Message thread. */
void set (juce::RangedAudioParameter& parameter, float value);
} // namespace ParameterGesture
