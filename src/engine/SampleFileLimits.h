#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/** What a sample file's header may claim before a load believes it.

    A damaged or hostile header can claim any rate and length; a load sizes its buffers from them, so
    a 2 kB file claiming a 2 GHz rate and a 4 GB data chunk would ask for gigabytes. The rate must lie in
    a range real audio uses, and an uncompressed file cannot hold more frames than its bytes carry. */
struct SampleFileLimits
{
    static constexpr double minimumSampleRate = 1000.0;
    static constexpr double maximumSampleRate = 768000.0;

    /** True when the reader's rate and channel count are plausible and it claims at least one frame. */
    static bool isPlausible (const juce::AudioFormatReader& reader);

    /** The claimed length, cut to the frames that the file's bytes can hold where the format stores
        frames uncompressed (WAV, AIFF). Compressed formats keep their claim: the rate range and the
        callers' own caps bound what they allocate. */
    static juce::int64 readableLength (const juce::AudioFormatReader& reader);
};
