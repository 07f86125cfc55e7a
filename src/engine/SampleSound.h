#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include "engine/ReadStop.h"

/** One sample of an instrument, read into memory when it is built: at most two channels, at most
    maxSampleLengthSeconds long, with NaN and infinities replaced by 0 (FiniteSamples), followed by a few
    zero samples so the voice's interpolator can read past the last sample without a bounds check. The
    voice needs its data, rate, root and length, which the framework's own sampler sound keeps private. */
class SampleSound : public juce::SynthesiserSound
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<SampleSound>;

    /** Zero samples kept after the end of the data. */
    static constexpr int extraSamples = 4;

    /** Samples read at a time; between chunks the read may be stopped. */
    static constexpr int chunkSamples = 1 << 16;

    /** Reads the source a chunk at a time. When `stop` answers true between chunks, reading ends and
        the sound is left incomplete (wasStopped), to be thrown away. */
    SampleSound (const juce::String& name, juce::AudioFormatReader& source, const juce::BigInteger& notes, int midiNoteForNormalPitch,
                 double attackTimeSecs, double releaseTimeSecs, double maxSampleLengthSeconds, const ReadStop& stop = {});

    bool appliesToNote (int midiNoteNumber) override;
    bool appliesToChannel (int midiChannel) override;

    const juce::String& getName() const noexcept { return name; }

    /** The sample, getLength() + extraSamples long; no channels when the source was empty. */
    const juce::AudioBuffer<float>& getAudioData() const noexcept { return data; }
    double getSourceSampleRate() const noexcept { return sourceSampleRate; }
    int getRootNote() const noexcept { return rootNote; }

    /** Only before a sampler installs the sound (a root found in the audio just read): voices read the
        root without a lock. */
    void setRootNote (int note) noexcept { rootNote = note; }
    int getLength() const noexcept { return length; }

    /** True when the read was stopped before the end: the data is incomplete. */
    bool wasStopped() const noexcept { return stopped; }

    /** Written and read under the synthesiser lock. */
    const juce::ADSR::Parameters& getEnvelopeParameters() const noexcept { return envelope; }
    void setEnvelopeParameters (const juce::ADSR::Parameters& newParameters) noexcept { envelope = newParameters; }

private:
    static int cappedLength (const juce::AudioFormatReader& source, double maxSampleLengthSeconds);
    bool readInChunks (juce::AudioFormatReader& source, int numChannels, const ReadStop& stop);

    juce::String name;
    juce::BigInteger notes;
    double sourceSampleRate = 0.0;
    int rootNote = 0;
    int length = 0;
    bool stopped = false;
    juce::AudioBuffer<float> data;
    juce::ADSR::Parameters envelope;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleSound)
};
