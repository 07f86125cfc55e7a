/*
 * Measures integrated loudness with libebur128. A mono buffer is fed to both meter channels so it
 * is measured as played on two outputs. The audio goes in as interleaved chunks of up to 4096
 * frames, and any failure returns minus infinity, which setLoudness treats as no measurement.
 */
#include "Loudness.h"

#include <ebur128.h>

#include <limits>
#include <memory>
#include <vector>

namespace
{
constexpr unsigned int playedChannels = 2;
constexpr int framesPerChunk = 4096;

struct MeterDeleter
{
    // ebur128_destroy takes the address of the pointer, so the deleter passes the address of its
    // own copy.
    void operator() (ebur128_state* state) const { ebur128_destroy (&state); }
};
}

namespace Loudness
{
double integratedAsPlayed (const juce::AudioBuffer<float>& audio, double sampleRate)
{
    const std::unique_ptr<ebur128_state, MeterDeleter> meter (ebur128_init (playedChannels, (unsigned long) sampleRate, EBUR128_MODE_I));
    if (meter == nullptr || audio.getNumChannels() == 0)
        return -std::numeric_limits<double>::infinity();

    const auto* left = audio.getReadPointer (0);
    const auto* right = audio.getReadPointer (audio.getNumChannels() > 1 ? 1 : 0);
    std::vector<float> interleaved (playedChannels * framesPerChunk);
    for (int start = 0; start < audio.getNumSamples(); start += framesPerChunk)
    {
        // The last chunk is shorter: 176400 frames make 43 full chunks and 272 frames left over.
        const int frames = std::min (framesPerChunk, audio.getNumSamples() - start);
        for (int i = 0; i < frames; ++i)
        {
            interleaved[(size_t) (2 * i)] = left[start + i];
            interleaved[(size_t) (2 * i + 1)] = right[start + i];
        }
        ebur128_add_frames_float (meter.get(), interleaved.data(), (size_t) frames);
    }

    double loudness = 0.0;
    if (ebur128_loudness_global (meter.get(), &loudness) != EBUR128_SUCCESS)
        return -std::numeric_limits<double>::infinity();
    return loudness;
}
}
