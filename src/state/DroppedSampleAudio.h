#pragma once

#include "state/StateBlockCheck.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

/** The audio of the dropped sample, kept as FLAC (24-bit, lossless for what the sampler plays) so that
    the saved state can carry it and a project still sounds the same where the file is gone.

    Holds the block made for one path. Encoding happens when a file is dropped (message thread); the
    state is written by copying the block, and the host may ask for it from any thread: the block is
    exchanged under a lock that the audio thread never takes. */
class DroppedSampleAudio
{
public:
    /** The largest block kept or read back: 12 s of stereo 24-bit audio up to 192 kHz, with room for
        the FLAC framing. Audio that does not fit is not kept (the state holds only the path). */
    static constexpr size_t maximumBytes = StateBlockCheck::maximumBinaryBytes;

    /** The longest audio read back, in seconds (the sampler keeps no more of any file). */
    static constexpr double maximumSeconds = 12.0;

    static constexpr int bitsPerSample = 24;

    /** FLAC of the first numSamples of every channel of audio (one or two channels). Empty when the
        audio cannot be kept: no samples, a rate FLAC cannot carry, or more than maximumBytes. */
    static juce::MemoryBlock encode (const juce::AudioBuffer<float>& audio, int numSamples, double sampleRate);

    /** Decodes a stored block in full and checks it: FLAC that decodes without error and matches its
        own checksum, one or two channels, a plausible rate, at least one sample and no more than
        maximumSeconds. Returns a reader over the decoded audio, or nullptr for anything else. */
    static std::unique_ptr<juce::AudioFormatReader> decode (const void* data, size_t size);

    /** Keeps the block made from the file at this path, as it was when read (its size and time let a
        later drop of the same unchanged file skip the encoding). */
    void keep (const juce::String& path, juce::MemoryBlock audio, juce::int64 fileSize = -1, juce::Time modified = {});

    /** Keeps nothing. */
    void forget();

    /** The kept block when it was made for this path, else nullptr. */
    std::shared_ptr<const juce::MemoryBlock> audioFor (const juce::String& path) const;

    /** True when the kept block was encoded from this very file, unchanged since. */
    bool holdsCopyOf (const juce::File& file) const;

private:
    mutable juce::CriticalSection lock;
    juce::String path;                              // under lock
    juce::int64 fileSize = -1;                      // under lock
    juce::Time modified;                            // under lock
    std::shared_ptr<const juce::MemoryBlock> audio; // under lock; never changed once kept
};
