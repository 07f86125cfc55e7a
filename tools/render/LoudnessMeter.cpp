/*
 * Measures integrated loudness and true peak by copying the JUCE buffer into the interleaved
 * frames libebur128 takes. Both figures are then read back from one measuring state.
 */
#include "LoudnessMeter.h"

#include <ebur128.h>

#include <memory>
#include <vector>

LoudnessFigures measureLoudness (const juce::AudioBuffer<float>& audio, double sampleRate)
{
    LoudnessFigures figures;
    const auto channels = (unsigned) audio.getNumChannels();
    // A buffer with no channels or no samples leaves both figures at minus infinity.
    if (channels == 0 || audio.getNumSamples() == 0)
        return figures;

    // Using ebur128_destroy as the deleter frees the state on every return path.
    std::unique_ptr<ebur128_state, void (*) (ebur128_state*)> state (
        ebur128_init (channels, (unsigned long) sampleRate, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK),
        [] (ebur128_state* s) { ebur128_destroy (&s); });
    if (state == nullptr)
        return figures;

    // Frames are interleaved: sample i of channel c sits at i · channels + c, so with stereo,
    // index 5 is sample 2 of channel 1.
    std::vector<float> interleaved ((size_t) audio.getNumSamples() * channels);
    for (int i = 0; i < audio.getNumSamples(); ++i)
        for (unsigned c = 0; c < channels; ++c)
            interleaved[(size_t) i * channels + c] = audio.getSample ((int) c, i);
    ebur128_add_frames_float (state.get(), interleaved.data(), (size_t) audio.getNumSamples());

    ebur128_loudness_global (state.get(), &figures.integratedLufs);
    double peak = 0.0;
    for (unsigned c = 0; c < channels; ++c)
    {
        double channelPeak = 0.0;
        ebur128_true_peak (state.get(), c, &channelPeak);
        peak = std::max (peak, channelPeak);
    }
    // Takes the largest channel peak in dBTP, where a linear 1.0 gives 0 dBTP and silence gives
    // minus infinity.
    figures.truePeakDbtp = peak > 0.0 ? 20.0 * std::log10 (peak) : -HUGE_VAL;
    return figures;
}
