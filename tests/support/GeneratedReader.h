#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>

namespace test_support
{
/** A mono float file of any length whose samples a function computes as they are read: a long file
    without the disk or the memory it would take. With `failing` set, every read fails after leaving
    loud finite garbage in the destination, as a failed read may. */
class GeneratedReader : public juce::AudioFormatReader
{
public:
    GeneratedReader (juce::int64 length, std::function<float (juce::int64)> sampleAt, double rate = 48000.0)
        : AudioFormatReader (nullptr, "generated"), generator (std::move (sampleAt))
    {
        sampleRate = rate;
        bitsPerSample = 32;
        lengthInSamples = length;
        numChannels = 1;
        usesFloatingPointData = true;
    }

    bool readSamples (int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer, juce::int64 startSampleInFile,
                      int numSamples) override
    {
        for (int channel = 0; channel < numDestChannels; ++channel)
            if (auto* dest = reinterpret_cast<float*> (destChannels[channel]))
                for (int i = 0; i < numSamples; ++i)
                {
                    const auto index = startSampleInFile + i;
                    dest[startOffsetInDestBuffer + i] = failing ? 1.0e30f : index < lengthInSamples ? generator (index) : 0.0f;
                }
        return ! failing;
    }

    bool failing = false;

private:
    std::function<float (juce::int64)> generator;
};
} // namespace test_support
