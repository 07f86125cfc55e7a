#pragma once

#include "PitchDetector.h"
#include "SampleFile.h"

#include <optional>

/** Where a sample's root note came from, in the order they are tried: a note the user gave, the file's
    sampler metadata, a note in its name, and last pitch detection. */
struct RootChoice
{
    enum class Source { given, metadata, name, detected, notFound };

    Source source = Source::notFound;
    int note = -1;
    PitchDetector::Result detection; // filled when detection ran

    bool found() const { return source != Source::notFound; }

    /** "root 36 (C2) from the file name", "detected 65.43 Hz, confidence 0.97: root 36 (C2)". */
    juce::String describe() const;
};

namespace RootFinder
{
RootChoice find (const SampleFile& sample, const juce::File& file, std::optional<int> givenRoot);

/** The nearest MIDI note to a frequency, and how far from it in cents. */
int nearestNote (double frequency);
double centsFromNote (double frequency, int note);
} // namespace RootFinder
