/*
 * Checks a reader's header claims and cuts an uncompressed file's claimed length to what its
 * stream's bytes can hold.
 */
#include "engine/SampleFileLimits.h"

namespace
{
// Decided by the format's name, so only WAV and AIFF readers have their length checked against the
// stream size.
bool storesFramesUncompressed (const juce::AudioFormatReader& reader)
{
    const auto& format = reader.getFormatName();
    return format.startsWithIgnoreCase ("WAV") || format.startsWithIgnoreCase ("AIFF");
}
} // namespace

bool SampleFileLimits::isPlausible (const juce::AudioFormatReader& reader)
{
    return reader.sampleRate >= minimumSampleRate && reader.sampleRate <= maximumSampleRate && reader.numChannels > 0 &&
           readableLength (reader) > 0;
}

juce::int64 SampleFileLimits::readableLength (const juce::AudioFormatReader& reader)
{
    // A negative claimed length counts as zero.
    const auto claimed = juce::jmax ((juce::int64) 0, reader.lengthInSamples);
    if (reader.input == nullptr || ! storesFramesUncompressed (reader) || reader.bitsPerSample <= 0 || reader.numChannels == 0)
        return claimed;

    // Bits round up to whole bytes: 24-bit stereo is 2 * 3 = 6 bytes per frame, so a 6000-byte
    // stream caps any claim at 1000 frames.
    const auto bytesPerFrame = (juce::int64) reader.numChannels * (juce::int64) ((reader.bitsPerSample + 7) / 8);
    const auto streamBytes = reader.input->getTotalLength();
    // An unknown stream size leaves the claim as it is.
    if (streamBytes < 0)
        return claimed;
    return juce::jmin (claimed, streamBytes / bytesPerFrame);
}
