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

    /** How each sample's level is set: the first instruments share a peak level, and their audio stays
        as it was; later ones share a loudness, so switching instruments keeps the level. */
    enum class Level { peak, loudness };
    Level level = Level::peak;

    /** For a sound whose pitch falls onto the note after the attack (an 808's drop): the time from which
        it holds the note. */
    double pitchSettlesAfterSeconds = 0.0;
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

/** The loudness (as played, LUFS) the loudness-levelled instruments are set to: the median of the
    peak-levelled ones, so the whole set sits as close together as their fixed audio allows. */
inline constexpr double loudnessTarget = -9.2;

/** The highest peak a loudness-levelled sample may reach (-1 dBFS); a low note that would need more to
    sound as loud stays below the target instead. */
inline constexpr float loudnessPeakCeiling = 0.891f;

/** Renders one sample: synthesis, edge fades and the instrument's kind of level. */
juce::AudioBuffer<float> render (const DemoInstrument& instrument, int rootNote);
}
