/*
 * Chooses a sample's root note by falling through sources in order: a given note, the sampler
 * chunk's unity note, a note in the file name, then pitch detection. One find reads the first
 * seconds from the file itself; the other takes audio already decoded and has no given note.
 * Detection yields a note only when confident and within 0..127; otherwise the choice stays
 * notFound but still carries the detection result.
 */
#include "tuning/RootFinder.h"

#include "engine/SampleFileLimits.h"
#include "engine/SampleReading.h"
#include "tuning/NoteName.h"

#include <cmath>

namespace
{
constexpr const char* unityNoteKey = "MidiUnityNote"; // the framework's key for both the WAV and the AIFF chunk
constexpr int highestNote = 127;
constexpr double analysedSeconds = SampleReading::maxSampleSeconds; // only what the plug-in plays

RootChoice chosen (RootChoice::Source source, int note)
{
    RootChoice choice;
    choice.source = source;
    choice.note = note;
    return choice;
}

juce::AudioBuffer<float> readFirstSeconds (juce::AudioFormatReader& reader, double maxSeconds)
{
    const auto limit = (juce::int64) (maxSeconds * reader.sampleRate);
    // The length is bounded by the seconds limit and by what SampleFileLimits says can be read; it
    // is never negative.
    const int length = (int) juce::jlimit ((juce::int64) 0, limit, SampleFileLimits::readableLength (reader));
    juce::AudioBuffer<float> audio ((int) reader.numChannels, length);
    // Cleared so that any part the reader does not fill stays silent.
    audio.clear();
    reader.read (&audio, 0, length, 0, true, true);
    return audio;
}

RootChoice detect (const juce::AudioBuffer<float>& audio, double sampleRate)
{
    RootChoice choice;
    choice.detection = PitchDetector::detect (audio, sampleRate);
    if (! PitchDetector::isConfident (choice.detection))
        return choice;

    // For example, 65.4 Hz gives 69 + 12·log2(65.4/440) ≈ 36.0, which is C2.
    const int note = RootFinder::nearestNote (choice.detection.frequency);
    if (note >= 0 && note <= highestNote)
    {
        choice.source = RootChoice::Source::detected;
        choice.note = note;
    }
    return choice;
}

/** The root the file states, in its sampler chunk or its name; none when it states none. */
std::optional<RootChoice> statedRoot (const juce::AudioFormatReader& reader, const juce::File& file)
{
    if (const auto note = RootFinder::samplerChunkRoot (reader))
        return chosen (RootChoice::Source::metadata, *note);
    if (const auto note = NoteName::findInFileName (file.getFileNameWithoutExtension()))
        return chosen (RootChoice::Source::name, *note);
    return std::nullopt;
}
} // namespace

namespace RootFinder
{
int nearestNote (double frequency) { return (int) std::lround (69.0 + 12.0 * std::log2 (frequency / 440.0)); }

// Cents from the note's equal-tempered pitch: 445 Hz against note 69 is about +19.6.
double centsFromNote (double frequency, int note) { return 1200.0 * std::log2 (frequency / 440.0) - 100.0 * (note - 69); }

std::optional<int> samplerChunkRoot (const juce::AudioFormatReader& reader)
{
    if (! reader.metadataValues.containsKey (unityNoteKey))
        return std::nullopt;

    const int note = reader.metadataValues[unityNoteKey].getIntValue();
    // A chunk value outside 0..127 counts as no root, so the file name is tried next.
    if (note < 0 || note > highestNote)
        return std::nullopt;
    return note;
}

RootChoice find (juce::AudioFormatReader& reader, const juce::File& file, std::optional<int> givenRoot)
{
    // A given note skips reading the file entirely.
    if (givenRoot)
        return chosen (RootChoice::Source::given, *givenRoot);
    if (const auto stated = statedRoot (reader, file))
        return *stated;
    return detect (readFirstSeconds (reader, analysedSeconds), reader.sampleRate);
}

RootChoice find (const juce::AudioFormatReader& reader, const juce::File& file, const juce::AudioBuffer<float>& audio)
{
    if (const auto stated = statedRoot (reader, file))
        return *stated;
    // The caller's audio is analysed as given, at the reader's sample rate.
    return detect (audio, reader.sampleRate);
}
} // namespace RootFinder
