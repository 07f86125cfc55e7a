#pragma once

#include "effects/InstructionSet.h"
#include "effects/SimdLanes.h"

#include <array>

/** A fourth-order Linkwitz-Riley band split of a stereo signal: the low-pass and the high-pass of the
    same input, as two framework LinkwitzRileyFilter objects of type lowpass and highpass would give
    them (same coefficients, the same operations in the same order, so the same samples).

    Both filters start with the same second-order section on the same input, so it is run once; the
    four second sections (low and high, left and right) run side by side in one SIMD register. The two
    spare lanes of the first section can carry a second stereo signal through the all-pass of the same
    cutoff (a framework filter of type allpass), which is exactly that first section: a three-band
    split uses them for its low band. */
class LinkwitzRileySplit
{
public:
    void prepare (double sampleRate);
    void setCutoffFrequency (float hz);
    float getCutoffFrequency() const noexcept { return cutoff; }

    void reset() noexcept;
    /** Sets state too small to matter to zero, so a decaying tail leaves no denormals. */
    void snapToZero() noexcept;

    /** Splits numSamples of left and right into low and high (any of the outputs may alias the input). */
    void process (const float* inLeft, const float* inRight, float* lowLeft, float* lowRight, float* highLeft, float* highRight,
                  int numSamples) noexcept;

    /** Splits a stereo signal into three bands at two crossovers in one pass: `lowSplit` splits the
        input; `highSplit` splits its upper part into mid and high, and carries its lower part through
        its all-pass (in the spare lanes) as the low band, so that the low band's phase matches. The
        outputs (channel pointers, left and right) may alias the input. */
    static void splitThreeBands (LinkwitzRileySplit& lowSplit, LinkwitzRileySplit& highSplit, const float* inLeft, const float* inRight,
                                 float* const* low, float* const* mid, float* const* high, int numSamples) noexcept;

private:
    struct CoefficientLanes;
    struct StateLanes;
    struct StepOutputs;

    void updateCoefficients() noexcept;

    double sampleRate = 44100.0;
    float cutoff = 2000.0f;
    float g = 0.0f, h = 0.0f, r2 = 0.0f;

    static CoefficientLanes coefficientLanes (const LinkwitzRileySplit&) noexcept;
    static StateLanes loadState (const LinkwitzRileySplit&) noexcept;
    static void storeState (LinkwitzRileySplit&, const StateLanes&) noexcept;

    template <bool withAllPass>
    static StepOutputs step (simd_lanes::Lanes<float, 4> x, StateLanes& state, const CoefficientLanes& c) noexcept;

    void splitTwo (const float* inLeft, const float* inRight, float* lowLeft, float* lowRight, float* highLeft, float* highRight,
                   int numSamples) noexcept;
    static void splitThree (LinkwitzRileySplit& lowSplit, LinkwitzRileySplit& highSplit, const float* inLeft, const float* inRight,
                            float* const* low, float* const* mid, float* const* high, int numSamples) noexcept;
#if TESSIVO_AVX2_FMA_VARIANTS
    TESSIVO_AVX2_FMA_VARIANT void splitTwoAvx2 (const float* inLeft, const float* inRight, float* lowLeft, float* lowRight, float* highLeft,
                                                float* highRight, int numSamples) noexcept;
    TESSIVO_AVX2_FMA_VARIANT static void splitThreeAvx2 (LinkwitzRileySplit& lowSplit, LinkwitzRileySplit& highSplit, const float* inLeft,
                                                         const float* inRight, float* const* low, float* const* mid, float* const* high,
                                                         int numSamples) noexcept;
#endif

    // Lanes of the first section: left, right, then left and right again, or the all-pass's signal.
    // Lanes of the second section: low left, low right, high left, high right.
    alignas (16) std::array<float, 4> s1{}, s2{}, s3{}, s4{};
};
