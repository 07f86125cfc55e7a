#pragma once

#include <juce_core/juce_core.h>

/** The saved state's root properties beside the parameters. */
namespace StateProperties
{
/** The full path of the dropped custom sample. */
inline const juce::Identifier customSample ("Custom Sample");

/** The audio the sampler plays of the dropped sample, as FLAC (only in saved states, never in the live tree). */
inline const juce::Identifier customSampleAudio ("Custom Sample Audio");

/** The name of the preset the sound came from, and whether it was changed since (both optional: a
    state without them restores as before, and an older version ignores them). */
inline const juce::Identifier presetName ("Preset Name");
inline const juce::Identifier presetModified ("Preset Modified");
} // namespace StateProperties
