/*
 * Summarises one channel as each bucket's first, minimum and maximum sample. Both factories size
 * an empty overview for the column count, walk the channel in fixed blocks, replace non-finite
 * samples, and pass each block to add with its absolute start index. add splits blocks at bucket
 * edges, so one bucket may span two blocks, and blocks must arrive in increasing order.
 */
#include "engine/WaveformOverview.h"

#include "engine/FiniteSamples.h"

namespace
{
// Samples read, cleaned and summed up at a time: the channel is never held whole.
constexpr int blockSize = 1 << 15;
} // namespace

WaveformOverview::WaveformOverview (juce::int64 length, int columns)
    : sourceLength (juce::jmax ((juce::int64) 0, length)),
      samplesPerBucket (juce::jmax ((juce::int64) 1, sourceLength / juce::jmax (1, columns)))
{
    // Ceiling division: 1000 samples at 300 columns give 3 per bucket and 334 buckets, the last
    // holding one sample.
    buckets.resize ((size_t) ((sourceLength + samplesPerBucket - 1) / samplesPerBucket));
}

std::shared_ptr<const WaveformOverview> WaveformOverview::read (juce::AudioFormatReader& reader, juce::int64 numSamples, int columns,
                                                                const ReadStop& stop)
{
    std::shared_ptr<WaveformOverview> overview (new WaveformOverview (numSamples, columns));
    // At least one sample long, so an empty channel still gets a valid buffer.
    juce::AudioBuffer<float> block (1, (int) juce::jlimit ((juce::int64) 1, (juce::int64) blockSize, overview->sourceLength));
    for (juce::int64 start = 0; start < overview->sourceLength; start += blockSize)
    {
        if (readShouldStop (stop))
            return nullptr;
        const int n = (int) juce::jmin ((juce::int64) blockSize, overview->sourceLength - start);
        // A failed read leaves a fixed-point format's raw integers in the buffer.
        if (! reader.read (&block, 0, n, start, true, false))
            block.clear (0, 0, n);
        auto* samples = block.getWritePointer (0);
        FiniteSamples::replaceNonFinite (samples, n);
        overview->add (samples, n, start);
    }
    return overview;
}

std::shared_ptr<const WaveformOverview> WaveformOverview::fromSamples (const float* samples, juce::int64 numSamples, int columns)
{
    std::shared_ptr<WaveformOverview> overview (new WaveformOverview (numSamples, columns));
    std::vector<float> block ((size_t) blockSize);
    for (juce::int64 start = 0; start < overview->sourceLength; start += blockSize)
    {
        const int n = (int) juce::jmin ((juce::int64) blockSize, overview->sourceLength - start);
        // The input is const, so non-finite values are replaced in a copy.
        std::copy (samples + start, samples + start + n, block.begin());
        FiniteSamples::replaceNonFinite (block.data(), n);
        overview->add (block.data(), n, start);
    }
    return overview;
}

void WaveformOverview::add (const float* samples, int numSamples, juce::int64 startIndex)
{
    for (int done = 0; done < numSamples;)
    {
        const auto index = startIndex + done;
        const auto offset = index % samplesPerBucket;
        // With 3 per bucket, the block at 32768 has offset 2, so its first span is 1 sample,
        // finishing a bucket the previous block began.
        const int span = (int) juce::jmin ((juce::int64) (numSamples - done), samplesPerBucket - offset);
        const auto range = juce::FloatVectorOperations::findMinAndMax (samples + done, span);

        auto& bucket = buckets[(size_t) (index / samplesPerBucket)];
        // A span starting a bucket overwrites its zero-initialised values, keeping those zeros out
        // of the minimum and maximum.
        if (offset == 0)
            bucket = {samples[done], range.getStart(), range.getEnd()};
        else
            bucket = {bucket.first, juce::jmin (bucket.minimum, range.getStart()), juce::jmax (bucket.maximum, range.getEnd())};
        done += span;
    }
}
