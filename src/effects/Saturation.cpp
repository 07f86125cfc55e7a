#include "effects/Saturation.h"

#include "effects/ParameterRamp.h"
#include "effects/ShapingCurve.h"

#include <xsimd/xsimd.hpp>

Saturation::Saturation() { updateFunction(); }

void Saturation::updateFunction()
{
    // The control's range keeps the bend below 1, where the curve cannot divide by zero; a value from
    // outside that range is held to it rather than trusted.
    const float limited = juce::jlimit (0.0f, maximumControl, target);
    if (limited != target)
    {
        target = limited;
        step = (target - current) / rampLength;
    }

    shaper = [this] (float x) { return shapeSample (x); };
}

float Saturation::shapeSample (float x) noexcept
{
    amount = current * maximumAmount / maximumControl;

    current = stepTowards (current, target, step);

    return shapingCurve (x, amount);
}

void Saturation::shapeChannel (float* samples, size_t numSamples) noexcept
{
    if (current != target)
    {
        for (size_t i = 0; i < numSamples; ++i)
            samples[i] = shaper (samples[i]);
        return;
    }

    // At rest the bend is one number for the whole block: the same curve, several samples at a time.
    using Batch = xsimd::batch<float>;
    amount = current * maximumAmount / maximumControl;
    const Batch bend (amount);
    size_t i = 0;
    for (; i + Batch::size <= numSamples; i += Batch::size)
        shapingCurve (Batch::load_unaligned (samples + i), bend).store_unaligned (samples + i);
    for (; i < numSamples; ++i)
        samples[i] = shapingCurve (samples[i], amount);
}

void Saturation::process (juce::dsp::AudioBlock<float> block) noexcept
{
    if (block.getNumChannels() == 0 || bypassed)
        return;

    const auto numSamples = block.getNumSamples();
    const float rampStart = current;
    shapeChannel (block.getChannelPointer (0), numSamples);

    if (block.getNumChannels() < 2)
        return;

    current = rampStart;
    if (! bypassed)
        shapeChannel (block.getChannelPointer (1), numSamples);
}
