#pragma once

#include "PluginProcessor.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <vector>

namespace reference
{
/** The effects chain written plainly, one sample and one channel at a time, with the framework's own
    filters and the standard library's functions: what the processor's fast paths (SIMD cascades and
    splits, shaping at rest) must sound like. It takes the settings the processor's units were given
    and holds them still, as the processor does once they are applied. */
class ReferenceChain
{
public:
    explicit ReferenceChain (Tessivo_DorvexAudioProcessor& settings, double sampleRate);

    /** Runs pre EQ, distortion, post EQ, widener, saturation, mud EQ and output gain in place. */
    void process (juce::AudioBuffer<float>& buffer);

private:
    using Filter = juce::dsp::IIR::Filter<double>;

    struct Cascade
    {
        std::array<std::vector<Filter>, 2> channels; // stages in order, per channel
        double run (int channel, double x);
    };

    struct DistortionBand
    {
        int mode = 1;
        float slope = 0.0f, gain = 1.0f, dry = 0.0f, wet = 1.0f;
        float shape (float x) const;
    };

    static Cascade eqCascade (const EQ& eq, double sampleRate);
    static Cascade widenerCascade (const Widener& widener, double sampleRate);
    static Cascade mudCascade (const SingleEQ& mud, double sampleRate);
    float distort (int channel, float x);

    Cascade preEQ, postEQ, widener, mud;
    int bandCount = 1;
    std::array<DistortionBand, 3> bands;
    std::array<juce::dsp::LinkwitzRileyFilter<float>, 5> crossovers; // low LP, low HP, high LP, high HP, high all-pass
    float saturationAmount = 0.0f;
    float outputGain = 1.0f;
};
}
