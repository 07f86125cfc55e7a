#pragma once

#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <functional>

/** Memoryless soft saturation ("Saturation" 0..100) with a 200-frame ramp of its control. */
class Saturation
{
public:
    static constexpr float maximumControl = 100.0f;
    static constexpr float maximumAmount = 0.6f; // the curve's bend at full control

    Saturation();

    /** Installs the shaping function in `shaper`. Installing never allocates. */
    void updateFunction();

    /** Puts the control at its target with no ramp (prepare: a new stream starts settled). */
    void settleAtTarget() noexcept
    {
        current = target;
        step = 0.0f;
    }

    /** Shapes the left channel, then (unless bypassed meanwhile) the right one with the same ramp. */
    void process (juce::dsp::AudioBlock<float> block) noexcept;

    std::function<float (float)> shaper;
    float target = 0.0f;
    float amount = 0.0f;
    float current = 0.0f;
    float rampLength = 200.0f;
    float step = 0.0f;
    std::atomic<bool> bypassed { false };

private:
    float shapeSample (float x) noexcept;
    void shapeChannel (float* samples, size_t numSamples) noexcept;
};
