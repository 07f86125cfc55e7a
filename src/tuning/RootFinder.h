#pragma once

#include "tuning/RootChoice.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <optional>

/** Finds the root note of a sample file: shared by the library tool's `add` and the plug-in's drop. */
namespace RootFinder
{
/** A given root wins; else the reader's sampler chunk, else a note in the file name
    (NoteName::findInFileName), else the pitch of what the sampler keeps of the file (its first
    12 s). */
RootChoice find (juce::AudioFormatReader& reader, const juce::File& file, std::optional<int> givenRoot = std::nullopt);

/** The same for a file whose audio was read already (what the sampler keeps of it): detection looks
    at `audio`, at the reader's rate, and nothing is read again. */
RootChoice find (const juce::AudioFormatReader& reader, const juce::File& file, const juce::AudioBuffer<float>& audio);

/** The unity note of a WAV "smpl"/"inst" chunk or an AIFF "INST" chunk, when there is one. */
std::optional<int> samplerChunkRoot (const juce::AudioFormatReader& reader);

/** The nearest MIDI note to a frequency, and how far from it in cents. */
int nearestNote (double frequency);
double centsFromNote (double frequency, int note);
} // namespace RootFinder
