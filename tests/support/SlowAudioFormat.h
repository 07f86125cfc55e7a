#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace test_support
{
/** A sample format for files named *.slow, whatever they hold: each reads as 12 s of stereo at
    48 kHz and a constant level, and every read call takes `millisecondsPerRead`, the way a slow drive
    serves a large instrument. Counts the readers it makes, so a test sees every file a load opens,
    and their reads in counts that the test keeps. */
class SlowAudioFormat : public juce::AudioFormat
{
public:
    static constexpr double rate = 48000.0;
    static constexpr double seconds = 12.0;

    /** What the format's readers did; kept by the test, since the format dies with its sampler. */
    struct Counts
    {
        std::atomic<int> readersMade{0};
        std::atomic<int> readsMade{0}; // read calls of every reader
    };

    SlowAudioFormat (Counts& countsToKeep, int millisecondsPerRead, float levelToRead = 0.25f)
        : AudioFormat ("Slow test audio", ".slow"), counts (countsToKeep), delay (millisecondsPerRead), level (levelToRead)
    {
    }

    juce::Array<int> getPossibleSampleRates() override { return {(int) rate}; }
    juce::Array<int> getPossibleBitDepths() override { return {24}; }
    bool canDoStereo() override { return true; }
    bool canDoMono() override { return true; }

    juce::AudioFormatReader* createReaderFor (juce::InputStream* stream, bool) override
    {
        ++counts.readersMade;
        return new Reader (stream, *this);
    }

    juce::AudioFormatWriter* createWriterFor (juce::OutputStream*, double, unsigned int, int, const juce::StringPairArray&, int) override
    {
        return nullptr; // read only
    }
    using juce::AudioFormat::createWriterFor;


private:
    struct Reader : juce::AudioFormatReader
    {
        Reader (juce::InputStream* stream, SlowAudioFormat& owner)
            : AudioFormatReader (stream, "Slow test audio"), counts (owner.counts), delay (owner.delay), level (owner.level)
        {
            sampleRate = rate;
            bitsPerSample = 24;
            lengthInSamples = (juce::int64) (rate * seconds);
            numChannels = 2;
            usesFloatingPointData = true;
        }

        bool readSamples (int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer, juce::int64, int numSamples) override
        {
            ++counts.readsMade;
            std::this_thread::sleep_for (std::chrono::milliseconds (delay));
            for (int channel = 0; channel < numDestChannels; ++channel)
                if (auto* dest = reinterpret_cast<float*> (destChannels[channel]))
                    std::fill (dest + startOffsetInDestBuffer, dest + startOffsetInDestBuffer + numSamples, level);
            return true;
        }

        Counts& counts;
        int delay;
        float level;
    };

    Counts& counts;
    int delay;
    float level;
};
} // namespace test_support
