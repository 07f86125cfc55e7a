/*
 * Turns a dropped sample into a FLAC block for the saved state and back, and holds the block last
 * kept. encode writes 24-bit FLAC into memory through JUCE's FlacAudioFormat. decode runs libFLAC
 * over the block through FlacBlockDecoder, which checks the stream info, each frame and the
 * checksum, then wraps the decoded floats in DecodedAudioReader so the sampler can read them like
 * a file. keep, audioFor and holdsCopyOf share the path, size, time and block under one lock.
 */
#include "state/DroppedSampleAudio.h"

#include "engine/SampleFileLimits.h"

#include <FLAC/stream_decoder.h>

namespace
{
constexpr int flacCompressionLevel = 5;
// encode drops any channel past the second, and decode refuses a stream that has more.
constexpr int maximumChannels = 2;

/** Hands decoded audio to the sampler as if it came from a file. */
class DecodedAudioReader : public juce::AudioFormatReader
{
public:
    DecodedAudioReader (juce::AudioBuffer<float>&& decoded, double rate, int bits)
        : juce::AudioFormatReader (nullptr, "Stored FLAC"), audio (std::move (decoded))
    {
        sampleRate = rate;
        bitsPerSample = (unsigned int) bits;
        lengthInSamples = audio.getNumSamples();
        numChannels = (unsigned int) audio.getNumChannels();
        // Samples are stored as floats, so readSamples writes float data into destSamples.
        usesFloatingPointData = true;
    }

    bool readSamples (int* const* destSamples, int numDestChannels, int startOffsetInDestBuffer, juce::int64 startSampleInFile,
                      int numSamples) override
    {
        // Clears destination samples past the end of the audio and lowers numSamples to those that
        // exist, so the copy below stays inside the buffer.
        clearSamplesBeyondAvailableLength (destSamples, numDestChannels, startOffsetInDestBuffer, startSampleInFile, numSamples,
                                           lengthInSamples);
        if (numSamples <= 0)
            return true;

        for (int channel = 0; channel < numDestChannels; ++channel)
            if (auto* destination = reinterpret_cast<float*> (destSamples[channel]))
            {
                // A destination channel the audio lacks, such as the second one for a mono sample,
                // gets silence.
                if (channel < audio.getNumChannels())
                    juce::FloatVectorOperations::copy (destination + startOffsetInDestBuffer,
                                                       audio.getReadPointer (channel, (int) startSampleInFile), numSamples);
                else
                    juce::FloatVectorOperations::clear (destination + startOffsetInDestBuffer, numSamples);
            }
        return true;
    }

private:
    juce::AudioBuffer<float> audio;
};

/** Decodes a FLAC block held in memory, refusing anything a damaged or foreign block could claim. */
class FlacBlockDecoder
{
public:
    FlacBlockDecoder (const void* bytes, size_t size) : data (static_cast<const FLAC__byte*> (bytes)), remaining (size) {}

    ~FlacBlockDecoder()
    {
        if (decoder != nullptr)
            FLAC__stream_decoder_delete (decoder);
    }

    std::unique_ptr<juce::AudioFormatReader> run()
    {
        decoder = FLAC__stream_decoder_new();
        if (decoder == nullptr)
            return nullptr;
        // libFLAC accepts settings only before init.
        FLAC__stream_decoder_set_md5_checking (decoder, true);
        // Only the read, write, metadata and error callbacks are given, so the decoder reads the
        // block straight through.
        if (FLAC__stream_decoder_init_stream (decoder, readCallback, nullptr, nullptr, nullptr, nullptr, writeCallback, metadataCallback,
                                              errorCallback, this) != FLAC__STREAM_DECODER_INIT_STATUS_OK)
            return nullptr;

        const bool decoded = FLAC__stream_decoder_process_until_end_of_stream (decoder) != 0;
        // finish() compares the decoded audio with the checksum the stream carries.
        const bool checksumMatches = FLAC__stream_decoder_finish (decoder) != 0;
        // written must equal the length the stream info claimed, so a stream that ends early is
        // refused even when every frame decoded.
        if (! decoded || ! checksumMatches || failed || ! sawStreamInfo || written != audio.getNumSamples())
            return nullptr;

        // The decoded buffer moves into the reader, which owns it from here on.
        return std::make_unique<DecodedAudioReader> (std::move (audio), sampleRate, bits);
    }

private:
    static FLAC__StreamDecoderReadStatus readCallback (const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes, void* client)
    {
        auto& self = *static_cast<FlacBlockDecoder*> (client);
        if (self.remaining == 0)
        {
            *bytes = 0;
            return FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
        }
        // Hands out no more than libFLAC asked for and no more than is left. The end of the block
        // is reported as the end of the stream.
        const auto n = juce::jmin (*bytes, self.remaining);
        std::memcpy (buffer, self.data, n);
        self.data += n;
        self.remaining -= n;
        *bytes = n;
        return FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
    }

    static void metadataCallback (const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* client)
    {
        auto& self = *static_cast<FlacBlockDecoder*> (client);
        // Only the first STREAMINFO counts; later ones and other metadata blocks are ignored.
        if (metadata->type != FLAC__METADATA_TYPE_STREAMINFO || self.sawStreamInfo)
            return;
        self.sawStreamInfo = true;

        const auto& info = metadata->data.stream_info;
        const auto channels = (int) info.channels;
        const auto rate = (double) info.sample_rate;
        const auto total = (juce::int64) info.total_samples;
        // At 48 kHz this is 576,000 samples. A total of 0, which FLAC uses for an unknown length,
        // is refused by the test below.
        const auto longest = (juce::int64) (DroppedSampleAudio::maximumSeconds * rate);
        if (channels < 1 || channels > maximumChannels || rate < SampleFileLimits::minimumSampleRate ||
            rate > SampleFileLimits::maximumSampleRate || total < 1 || total > longest)
        {
            self.failed = true;
            return;
        }

        self.sampleRate = rate;
        self.bits = (int) info.bits_per_sample;
        // Sizes the buffer once to the claimed length. writeCallback fills it frame by frame and
        // never grows it.
        self.audio.setSize (channels, (int) total);
    }

    static FLAC__StreamDecoderWriteStatus writeCallback (const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                                         const FLAC__int32* const buffer[], void* client)
    {
        auto& self = *static_cast<FlacBlockDecoder*> (client);
        const int numSamples = (int) frame->header.blocksize;
        // Each frame must match the stream info's channels and bit depth and fit in what is left
        // of the buffer, or decoding stops.
        if (self.failed || ! self.sawStreamInfo || (int) frame->header.channels != self.audio.getNumChannels() ||
            (int) frame->header.bits_per_sample != self.bits || numSamples > self.audio.getNumSamples() - self.written)
        {
            self.failed = true;
            return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
        }

        // Maps the signed integer range to about -1 to 1: for 24 bits the scale is 1 / 8,388,608,
        // so the largest sample, 8,388,607, becomes just under 1.
        const float scale = 1.0f / (float) (1 << (self.bits - 1));
        for (int channel = 0; channel < self.audio.getNumChannels(); ++channel)
        {
            auto* destination = self.audio.getWritePointer (channel, self.written);
            for (int i = 0; i < numSamples; ++i)
                destination[i] = (float) buffer[channel][i] * scale;
        }
        self.written += numSamples;
        return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
    }

    static void errorCallback (const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* client)
    {
        // A lost sync or a frame whose checksum fails: the decoder would go on with silence in its place.
        static_cast<FlacBlockDecoder*> (client)->failed = true;
    }

    const FLAC__byte* data;
    size_t remaining;
    FLAC__StreamDecoder* decoder = nullptr;
    bool sawStreamInfo = false;
    bool failed = false;
    double sampleRate = 0.0;
    int bits = 0;
    int written = 0;
    juce::AudioBuffer<float> audio;
};
} // namespace

juce::MemoryBlock DroppedSampleAudio::encode (const juce::AudioBuffer<float>& audio, int numSamples, double sampleRate)
{
    const int numChannels = juce::jmin (maximumChannels, audio.getNumChannels());
    numSamples = juce::jmin (numSamples, audio.getNumSamples());
    if (numChannels < 1 || numSamples < 1)
        return {};

    juce::MemoryBlock flac;
    {
        juce::FlacAudioFormat format;
        // A writer takes the stream only when it is made; a refused format (an odd rate) leaves it ours.
        auto stream = std::make_unique<juce::MemoryOutputStream> (flac, false);
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format.createWriterFor (stream.get(), sampleRate, (unsigned int) numChannels, bitsPerSample, {}, flacCompressionLevel));
        if (writer == nullptr)
            return {};
        // The writer owns the stream now, so the unique_ptr lets go of it and does not delete it a
        // second time.
        stream.release();
        if (! writer->writeFromAudioSampleBuffer (audio, 0, numSamples))
            return {};
    } // the writer completes the stream info (length and checksum) when it closes

    // Checked only after the writer has closed, because the final size is known only then.
    if (flac.getSize() > maximumBytes)
        return {};
    return flac;
}

std::unique_ptr<juce::AudioFormatReader> DroppedSampleAudio::decode (const void* data, size_t size)
{
    if (data == nullptr || size == 0 || size > maximumBytes)
        return nullptr;
    return FlacBlockDecoder (data, size).run();
}

void DroppedSampleAudio::keep (const juce::String& newPath, juce::MemoryBlock newAudio, juce::int64 newFileSize, juce::Time newModified)
{
    // The block is built before the lock is taken, so the allocation and the move happen outside
    // it. An empty block is kept as nullptr.
    auto block = newAudio.isEmpty() ? nullptr : std::make_shared<const juce::MemoryBlock> (std::move (newAudio));
    // Declared before the lock, so the replaced block is released after the lock is let go.
    std::shared_ptr<const juce::MemoryBlock> replaced;
    const juce::ScopedLock sl (lock);
    path = newPath;
    fileSize = newFileSize;
    modified = newModified;
    replaced = std::exchange (audio, std::move (block));
}

// The default arguments set fileSize to -1, so holdsCopyOf is false afterwards.
void DroppedSampleAudio::forget() { keep ({}, {}); }

std::shared_ptr<const juce::MemoryBlock> DroppedSampleAudio::audioFor (const juce::String& wanted) const
{
    const juce::ScopedLock sl (lock);
    return wanted.isNotEmpty() && wanted == path ? audio : nullptr;
}

bool DroppedSampleAudio::holdsCopyOf (const juce::File& file) const
{
    const juce::ScopedLock sl (lock);
    // fileSize >= 0 rules out a block kept without a size. The file's size and modification time
    // must both match what was recorded.
    return audio != nullptr && file.getFullPathName() == path && fileSize >= 0 && file.getSize() == fileSize &&
           file.getLastModificationTime() == modified;
}
