#pragma once

#include "tuning/PitchDetector.h"

/** Where a sample's root note came from, in the order RootFinder tries them: a note the user gave, the
    file's sampler chunk, a note in its name, and last pitch detection. Each user of it words it itself
    (the library tool's report, the plug-in's line over the waveform). */
struct RootChoice
{
    enum class Source { given, metadata, name, detected, notFound };

    Source source = Source::notFound;
    int note = -1;
    PitchDetector::Result detection; // filled when detection ran

    bool found() const { return source != Source::notFound; }
};
