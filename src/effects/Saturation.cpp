#include "effects/Saturation.h"

#include "effects/InstructionSet.h"
#include "effects/ParameterRamp.h"
#include "effects/ShapingCurve.h"

#include <xsimd/xsimd.hpp>

// The shaper reads the ramp through the unit, so it is installed once and never replaced.
Saturation::Saturation() : shaper ([this] (float x) { return shapeSample (x); }) {}

void Saturation::setAmount (float control)
{
    // Compared as the unit holds it (within its range), so that an out-of-range value does not restart
    // the ramp on every update.
    const float limited = juce::jlimit (0.0f, maximumControl, control);
    if (limited == target)
        return;
    target = limited;
    step = (target - current) / rampLength;
}

namespace
{
void shapeSettled (float* samples, size_t numSamples, float amount) noexcept
{
    using Batch = xsimd::batch<float>;
    const Batch bend (amount);
    size_t i = 0;
    for (; i + Batch::size <= numSamples; i += Batch::size)
        shapingCurve (Batch::load_unaligned (samples + i), bend).store_unaligned (samples + i);
    for (; i < numSamples; ++i)
        samples[i] = shapingCurve (samples[i], amount);
}

#if TESSIVO_AVX2_FMA_VARIANTS
TESSIVO_AVX2_FMA_VARIANT void shapeSettledAvx2 (float* samples, size_t numSamples, float amount) noexcept
{
    shapeSettled (samples, numSamples, amount);
}
#endif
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
    amount = current * maximumAmount / maximumControl;
#if TESSIVO_AVX2_FMA_VARIANTS
    if (instruction_set::useAvx2Fma())
        return shapeSettledAvx2 (samples, numSamples, amount);
#endif
    shapeSettled (samples, numSamples, amount);
}

void Saturation::process (juce::dsp::AudioBlock<float> block) noexcept
{
    // At rest at zero the curve is w * 1 / 1: every sample would come back as it went in.
    if (block.getNumChannels() == 0 || bypassed || (current == 0.0f && target == 0.0f))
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
