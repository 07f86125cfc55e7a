#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <vector>

/** The instruments of the demo library: how each one sounds, which notes its samples are rooted on,
    and its number and browser group in the settings text. */
struct DemoInstrument
{
    juce::String name;
    int idNumber = 0;
    int group = 0;
    double sampleRate = 44100.0;
    int numChannels = 1;
    double seconds = 3.0;
    std::vector<int> rootNotes; // ascending
    bool downwardNames = false; // name the samples "RRR-dow-CCC" where the range ends at the root

    /** Fills the (cleared) buffer with the instrument played at this fundamental, before fades. */
    std::function<void (juce::AudioBuffer<float>&, double fundamental, double sampleRate)> synthesise;
};

/** One sample file of an instrument: the notes it answers and the file name that says so. */
struct DemoSample
{
    int root = 0, low = 0, high = 0;
    juce::String fileName;
};

namespace DemoInstruments
{
std::vector<DemoInstrument> all();

/** Splits the keyboard between the instrument's samples; each sample covers the notes nearest
        to its root, and the outer ones reach to notes 0 and 127. */
std::vector<DemoSample> samplesOf (const DemoInstrument& instrument);

/** The settings text that lists the instruments with their numbers and groups. */
juce::String settingsText (const std::vector<DemoInstrument>& instruments);

/** Renders one sample: synthesis, edge fades and a common peak level. */
juce::AudioBuffer<float> render (const DemoInstrument& instrument, int rootNote);
}
