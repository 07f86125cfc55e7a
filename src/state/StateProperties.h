#pragma once

#include <juce_core/juce_core.h>

/** The saved state's root properties beside the parameters. */
namespace StateProperties
{
/** The full path of the dropped custom sample. */
inline const juce::Identifier customSample ("Custom Sample");

/** The audio the sampler plays of the dropped sample, as FLAC (only in saved states, never in the live tree). */
inline const juce::Identifier customSampleAudio ("Custom Sample Audio");
} // namespace StateProperties
