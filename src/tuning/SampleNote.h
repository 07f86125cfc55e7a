#pragma once

#include "tuning/RootChoice.h"

#include <juce_core/juce_core.h>

/** The "Sample Note" parameter: the pitch class a dropped sample's root plays as, value 0 ("A") to
    11 ("G#"), with 3 ("C") the sampler's root offset 0. */
namespace SampleNote
{
/** The sampler's root offset for a value (the sampler plays the root at offset + 48). */
int rootOffset (int value);

/** The value whose pitch class is this MIDI note's. */
int valueForNote (int midiNote);

/** The pitch class a value stands for: "A", "A#", ... "G#". */
juce::String name (int value);

/** The line over the waveform after a drop: where the root came from ("root A from the file name"),
    or that none was found and "Sample Note" keeps `valueInPlace`. */
juce::String describeFoundRoot (const RootChoice& choice, int valueInPlace);
} // namespace SampleNote
