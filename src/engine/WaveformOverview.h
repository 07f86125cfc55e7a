#pragma once

#include "engine/ReadStop.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <vector>

/** What the waveform view shows of a file: one channel cut into buckets, each bucket's first sample,
    minimum and maximum. Made once when the file is loaded and never changed afterwards, so any thread
    may hold one (std::shared_ptr<const WaveformOverview>) and read it without a lock.

    The buckets lie on the view's own grid: for a view `columns` pixels wide, each bucket holds
    max (1, length / columns) samples (integer division; the last one may be shorter), which is the
    step at which the view picks the points of its line. A view of that width draws exactly what it drew
    from the whole channel, at any display scale (it draws in its own coordinates, one point per step),
    from at most 2 * columns buckets, however long the file. Non-finite samples count as 0. */
class WaveformOverview
{
public:
    struct Bucket
    {
        float first, minimum, maximum;
    };

    /** Reads the first `numSamples` samples of the reader's first channel, a block at a time. A failed
        read counts as silence, as it does for the sound. Returns nullptr when `stop` ends the reading. */
    static std::shared_ptr<const WaveformOverview> read (juce::AudioFormatReader& reader, juce::int64 numSamples, int columns,
                                                         const ReadStop& stop = {});

    /** The same from samples in memory. */
    static std::shared_ptr<const WaveformOverview> fromSamples (const float* samples, juce::int64 numSamples, int columns);

    /** Samples of the channel it was made from. */
    juce::int64 getSourceLength() const noexcept { return sourceLength; }

    /** Samples per bucket (the last bucket may hold fewer); 1 for an empty channel. */
    juce::int64 getSamplesPerBucket() const noexcept { return samplesPerBucket; }

    const std::vector<Bucket>& getBuckets() const noexcept { return buckets; }

    /** The bucket holding this sample of the channel (index in 0 .. getSourceLength() - 1). */
    const Bucket& bucketAt (juce::int64 sampleIndex) const noexcept { return buckets[(size_t) (sampleIndex / samplesPerBucket)]; }

    /** The bytes it keeps. */
    size_t getMemorySize() const noexcept { return sizeof (*this) + buckets.capacity() * sizeof (Bucket); }

private:
    WaveformOverview (juce::int64 sourceLength, int columns);

    /** Takes the next block of samples, which begins at sample startIndex of the channel. */
    void add (const float* samples, int numSamples, juce::int64 startIndex);

    juce::int64 sourceLength = 0;
    juce::int64 samplesPerBucket = 1;
    std::vector<Bucket> buckets;
};
