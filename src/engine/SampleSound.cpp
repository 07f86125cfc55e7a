#include "engine/SampleSound.h"

#include "engine/FiniteSamples.h"
#include "engine/SampleFileLimits.h"

namespace
{
constexpr int maxChannels = 2;
}

SampleSound::SampleSound (const juce::String& soundName, juce::AudioFormatReader& source, const juce::BigInteger& noteSet,
                          int midiNoteForNormalPitch, double attackTimeSecs, double releaseTimeSecs, double maxSampleLengthSeconds,
                          const ReadStop& stop)
    : name (soundName), notes (noteSet), sourceSampleRate (source.sampleRate), rootNote (midiNoteForNormalPitch),
      length (cappedLength (source, maxSampleLengthSeconds))
{
    envelope.attack = (float) attackTimeSecs;
    envelope.release = (float) releaseTimeSecs;

    const int numChannels = juce::jmin (maxChannels, (int) source.numChannels);
    if (length <= 0 || numChannels <= 0)
    {
        length = 0;
        return;
    }

    // The read writes every sample up to `length`; only the guard samples after it need clearing, and
    // clearing the rest first would touch every page of a large buffer twice.
    data.setSize (numChannels, length + extraSamples, false, false, true);
    data.clear (length, extraSamples);
    if (! readInChunks (source, numChannels, stop))
        data.clear();
    for (int channel = 0; channel < numChannels; ++channel)
        FiniteSamples::replaceNonFinite (data.getWritePointer (channel), length);
}

bool SampleSound::readInChunks (juce::AudioFormatReader& source, int numChannels, const ReadStop& stop)
{
    for (int start = 0; start < length; start += chunkSamples)
    {
        if (readShouldStop (stop))
        {
            stopped = true;
            return false;
        }
        const int n = juce::jmin (chunkSamples, length - start);
        if (! source.read (&data, start, n, start, true, numChannels > 1))
            return false; // a failed read sounds as silence, whichever chunk failed
    }
    return true;
}

int SampleSound::cappedLength (const juce::AudioFormatReader& source, double maxSampleLengthSeconds)
{
    if (! SampleFileLimits::isPlausible (source) || maxSampleLengthSeconds <= 0.0)
        return 0;

    // The cap also keeps the buffer size inside an int, whatever length the file header claims.
    const auto maxLength = (juce::int64) (maxSampleLengthSeconds * source.sampleRate);
    const auto capped =
        juce::jmin (SampleFileLimits::readableLength (source), maxLength, (juce::int64) std::numeric_limits<int>::max() - extraSamples);
    return (int) capped;
}

bool SampleSound::appliesToNote (int midiNoteNumber) { return midiNoteNumber >= 0 && notes[midiNoteNumber]; }

bool SampleSound::appliesToChannel (int) { return true; }
