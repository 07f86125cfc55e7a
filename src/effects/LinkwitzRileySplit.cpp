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

/** A split's coefficients, each in every lane. */
struct LinkwitzRileySplit::CoefficientLanes
{
    Lanes gain, scale, root2, r2PlusG;
};

/** The two sections' states of a split, held in registers for a block. */
struct LinkwitzRileySplit::StateLanes
{
    Lanes first1, first2, second1, second2;
};

/** One sample through both sections: the low and high outputs ({low left, low right, high left, high
    right}) and, for a split carrying a signal through its all-pass in the spare lanes, the first
    section's all-pass output (that signal in lanes 2 and 3). */
struct LinkwitzRileySplit::StepOutputs
{
    Lanes split, allPassed;
};

LinkwitzRileySplit::CoefficientLanes LinkwitzRileySplit::coefficientLanes (const LinkwitzRileySplit& split) noexcept
{
    return {Lanes (split.g), Lanes (split.h), Lanes (split.r2), Lanes (split.r2 + split.g)};
}

LinkwitzRileySplit::StateLanes LinkwitzRileySplit::loadState (const LinkwitzRileySplit& split) noexcept
{
    return {Lanes::load_aligned (split.s1.data()), Lanes::load_aligned (split.s2.data()), Lanes::load_aligned (split.s3.data()),
            Lanes::load_aligned (split.s4.data())};
}

void LinkwitzRileySplit::storeState (LinkwitzRileySplit& split, const StateLanes& state) noexcept
{
    state.first1.store_aligned (split.s1.data());
    state.first2.store_aligned (split.s2.data());
    state.second1.store_aligned (split.s3.data());
    state.second2.store_aligned (split.s4.data());
}

template <bool withAllPass>
inline LinkwitzRileySplit::StepOutputs LinkwitzRileySplit::step (Lanes x, StateLanes& state, const CoefficientLanes& c) noexcept
{
    const auto first = section (x, state.first1, state.first2, c.gain, c.scale, c.r2PlusG);

    // Low lanes: the low-pass's second section on the first's low output; high lanes: the high-pass's on its high output.
    const Lanes secondInput =
        withAllPass ? simd_lanes::lowHalves (first.low, first.high) : simd_lanes::lowOfFirstHighOfSecond (first.low, first.high);
    const auto second = section (secondInput, state.second1, state.second2, c.gain, c.scale, c.r2PlusG);

    StepOutputs outputs{simd_lanes::lowOfFirstHighOfSecond (second.low, second.high), {}};
    if constexpr (withAllPass)
        outputs.allPassed = first.low - c.root2 * first.band + first.high;
    return outputs;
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
#if TESSIVO_AVX2_FMA_VARIANTS
    if (instruction_set::useAvx2Fma())
        return splitTwoAvx2 (inLeft, inRight, lowLeft, lowRight, highLeft, highRight, numSamples);
#endif
    splitTwo (inLeft, inRight, lowLeft, lowRight, highLeft, highRight, numSamples);
}

void LinkwitzRileySplit::splitThreeBands (LinkwitzRileySplit& lowSplit, LinkwitzRileySplit& highSplit, const float* inLeft,
                                          const float* inRight, float* const* low, float* const* mid, float* const* high,
                                          int numSamples) noexcept
{
#if TESSIVO_AVX2_FMA_VARIANTS
    if (instruction_set::useAvx2Fma())
        return splitThreeAvx2 (lowSplit, highSplit, inLeft, inRight, low, mid, high, numSamples);
#endif
    splitThree (lowSplit, highSplit, inLeft, inRight, low, mid, high, numSamples);
}

#if TESSIVO_AVX2_FMA_VARIANTS
void LinkwitzRileySplit::splitTwoAvx2 (const float* inLeft, const float* inRight, float* lowLeft, float* lowRight, float* highLeft,
                                       float* highRight, int numSamples) noexcept
{
    splitTwo (inLeft, inRight, lowLeft, lowRight, highLeft, highRight, numSamples);
}

void LinkwitzRileySplit::splitThreeAvx2 (LinkwitzRileySplit& lowSplit, LinkwitzRileySplit& highSplit, const float* inLeft,
                                         const float* inRight, float* const* low, float* const* mid, float* const* high,
                                         int numSamples) noexcept
{
    splitThree (lowSplit, highSplit, inLeft, inRight, low, mid, high, numSamples);
}
#endif

void LinkwitzRileySplit::splitTwo (const float* inLeft, const float* inRight, float* lowLeft, float* lowRight, float* highLeft,
                                   float* highRight, int numSamples) noexcept
{
    const auto c = coefficientLanes (*this);
    auto state = loadState (*this);
    alignas (16) std::array<float, 4> out;

    for (int i = 0; i < numSamples; ++i)
    {
        step<false> (Lanes{inLeft[i], inRight[i], inLeft[i], inRight[i]}, state, c).split.store_aligned (out.data());
        lowLeft[i] = out[0];
        lowRight[i] = out[1];
        highLeft[i] = out[2];
        highRight[i] = out[3];
    }
    storeState (*this, state);
}

void LinkwitzRileySplit::splitThree (LinkwitzRileySplit& lowSplit, LinkwitzRileySplit& highSplit, const float* inLeft, const float* inRight,
                                     float* const* low, float* const* mid, float* const* high, int numSamples) noexcept
{
    // Sample by sample, the second split's recursions overlap the first's instead of waiting for a
    // whole pass of it; each lane sees the operations of the two passes in the same order.
    const auto lowC = coefficientLanes (lowSplit), highC = coefficientLanes (highSplit);
    auto lowState = loadState (lowSplit), highState = loadState (highSplit);
    alignas (16) std::array<float, 4> out, allPassed;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto first = step<false> (Lanes{inLeft[i], inRight[i], inLeft[i], inRight[i]}, lowState, lowC);
        // {high left, high right, low left, low right}: the upper band splits again, the low band
        // takes the all-pass of that crossover.
        const auto second = step<true> (simd_lanes::highThenLowHalves (first.split), highState, highC);

        second.split.store_aligned (out.data());
        mid[0][i] = out[0];
        mid[1][i] = out[1];
        high[0][i] = out[2];
        high[1][i] = out[3];
        second.allPassed.store_aligned (allPassed.data());
        low[0][i] = allPassed[2];
        low[1][i] = allPassed[3];
    }
    storeState (lowSplit, lowState);
    storeState (highSplit, highState);
}
