#pragma once

#include "support/TestAudio.h"

#include <juce_core/juce_core.h>

#include <array>

/** A small library in the temp directory, in the form the plug-in reads, and the files a user might
    drop on the window. Instruments span the three browser groups, several sample rates, mono and
    stereo, upward and downward key ranges; one listed instrument has no folder and one holds a file
    that is not audio beside its real zone. */
class SoakLibrary
{
public:
    SoakLibrary();

    juce::File root() const { return library.root; }

    /** A "Current Instrument" code as a host or the browser might send it: mostly one that names an
        instrument, sometimes one past the end of its group, the dropped-sample code or any value. */
    int randomInstrumentCode (juce::Random& random) const;

    juce::File droppedSample, missingSample, notAudioSample;

private:
    void writeInstrument (const juce::String& name, const juce::StringArray& zoneFiles, double sampleRate, int channels,
                          double seconds) const;

    test_support::TemporaryLibrary library;
    std::array<int, 3> groupSizes{};

    JUCE_DECLARE_NON_COPYABLE (SoakLibrary)
};
