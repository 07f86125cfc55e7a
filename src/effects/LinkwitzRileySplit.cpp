#include "effects/LinkwitzRileySplit.h"
#include "effects/SimdLanes.h"

#include <cmath>

#include <juce_core/juce_core.h>

namespace
{
using Lanes = simd_lanes::Lanes<float, 4>;

constexpr float snapThreshold = 1.0e-8f; // as the framework's filters snap their state

/** One second-order section of the split, lane by lane; returns the high-pass, band-pass and low-pass
    outputs, and advances the two states. */
struct SectionOutputs
{
    Lanes high, band, low;
};

inline SectionOutputs section (Lanes x, Lanes& state1, Lanes& state2, Lanes g, Lanes h, Lanes r2PlusG) noexcept
{
    const Lanes yH = (x - r2PlusG * state1 - state2) * h;
    const Lanes yB = g * yH + state1;
    state1 = g * yH + yB;
    const Lanes yL = g * yB + state2;
    state2 = g * yB + yL;
    return {yH, yB, yL};
}
}

void LinkwitzRileySplit::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    updateCoefficients();
    reset();
}

void LinkwitzRileySplit::setCutoffFrequency (float hz)
{
    cutoff = hz;
    updateCoefficients();
}

void LinkwitzRileySplit::updateCoefficients() noexcept
{
    g = (float) std::tan (juce::MathConstants<double>::pi * cutoff / sampleRate);
    r2 = (float) std::sqrt (2.0);
    h = (float) (1.0 / (1.0 + r2 * g + g * g));
}

void LinkwitzRileySplit::reset() noexcept
{
    for (auto* state : {&s1, &s2, &s3, &s4})
        state->fill (0.0f);
}

void LinkwitzRileySplit::snapToZero() noexcept
{
    for (auto* state : {&s1, &s2, &s3, &s4})
        for (auto& value : *state)
            if (! (value < -snapThreshold || value > snapThreshold))
                value = 0.0f;
}

void LinkwitzRileySplit::process (const float* inLeft, const float* inRight, float* lowLeft, float* lowRight, float* highLeft,
                                  float* highRight, int numSamples) noexcept
{
    run<false> (inLeft, inRight, lowLeft, lowRight, highLeft, highRight, nullptr, nullptr, numSamples);
}

void LinkwitzRileySplit::processWithAllPass (const float* inLeft, const float* inRight, float* lowLeft, float* lowRight, float* highLeft,
                                             float* highRight, float* otherLeft, float* otherRight, int numSamples) noexcept
{
    run<true> (inLeft, inRight, lowLeft, lowRight, highLeft, highRight, otherLeft, otherRight, numSamples);
}

template <bool withAllPass>
void LinkwitzRileySplit::run (const float* inLeft, const float* inRight, float* lowLeft, float* lowRight, float* highLeft, float* highRight,
                              float* otherLeft, float* otherRight, int numSamples) noexcept
{
    const Lanes gain (g), scale (h), root2 (r2), r2PlusG (r2 + g);
    auto first1 = Lanes::load_aligned (s1.data()), first2 = Lanes::load_aligned (s2.data());
    auto second1 = Lanes::load_aligned (s3.data()), second2 = Lanes::load_aligned (s4.data());
    alignas (16) std::array<float, 4> out, allPassed;

    for (int i = 0; i < numSamples; ++i)
    {
        const Lanes x =
            withAllPass ? Lanes{inLeft[i], inRight[i], otherLeft[i], otherRight[i]} : Lanes{inLeft[i], inRight[i], inLeft[i], inRight[i]};
        const auto first = section (x, first1, first2, gain, scale, r2PlusG);

        // Low lanes: the low-pass's second section on the first's low output; high lanes: the high-pass's on its high output.
        const Lanes secondInput =
            withAllPass ? simd_lanes::lowHalves (first.low, first.high) : simd_lanes::lowOfFirstHighOfSecond (first.low, first.high);
        const auto second = section (secondInput, second1, second2, gain, scale, r2PlusG);

        simd_lanes::lowOfFirstHighOfSecond (second.low, second.high).store_aligned (out.data());
        lowLeft[i] = out[0];
        lowRight[i] = out[1];
        highLeft[i] = out[2];
        highRight[i] = out[3];

        if constexpr (withAllPass)
        {
            (first.low - root2 * first.band + first.high).store_aligned (allPassed.data());
            otherLeft[i] = allPassed[2];
            otherRight[i] = allPassed[3];
        }
    }

    first1.store_aligned (s1.data());
    first2.store_aligned (s2.data());
    second1.store_aligned (s3.data());
    second2.store_aligned (s4.data());
}
