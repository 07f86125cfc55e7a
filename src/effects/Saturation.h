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
    static constexpr float rampLength = 200.0f;

    Saturation();

    /** Sets the control (0 to 100; a value outside is held to the range) and glides to it over
        `rampLength` frames. The same value again leaves a glide under way alone. */
    void setAmount (float control);

    /** Puts the control at its target with no ramp (prepare: a new stream starts settled). */
    void settleAtTarget() noexcept
    {
        current = target;
        step = 0.0f;
    }

    /** The control the unit glides to. */
    float getTarget() const noexcept { return target; }

    /** True when the control has reached its target. */
    bool isSettled() const noexcept { return current == target; }

    /** Shapes the left channel, then (unless bypassed meanwhile) the right one with the same ramp. */
    void process (juce::dsp::AudioBlock<float> block) noexcept;

    /** A bypassed unit passes its input unchanged (a bulk change of the settings, from the message thread). */
    void setBypassed (bool shouldBeBypassed) noexcept { bypassed = shouldBeBypassed; }
    bool isBypassed() const noexcept { return bypassed; }

private:
    float shapeSample (float x) noexcept;
    void shapeChannel (float* samples, size_t numSamples) noexcept;

    float target = 0.0f;
    float amount = 0.0f;
    float current = 0.0f;
    float step = 0.0f;
    std::atomic<bool> bypassed{false};
    std::function<float (float)> shaper;
};
