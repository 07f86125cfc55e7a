/*
 * Runs the two-set crossfade. scheduleRebuild either prepares the idle set and starts a fade, or
 * queues the change while a fade runs. processStereo cuts blocks into pieces no longer than the
 * work buffers. processPiece runs only the active set when idle; otherwise it runs both sets on
 * copies, blends them in mixOutput, swaps the sets once the fade ends and starts any queued
 * rebuild. runStereoCascade filters left and right together in double precision.
 */
#include "effects/TwoSetCrossfade.h"
#include "effects/InstructionSet.h"
#include "effects/SimdLanes.h"

void TwoSetCrossfade::scheduleRebuild()
{
    // The idle set is being faded in right now, so rebuilding it would make the output jump; the
    // change waits until the fade ends.
    if (fadeBusy)
    {
        rebuildPending = true;
        return;
    }

    // The state is copied before the rebuild so that the rebuilt set starts from the heard signal;
    // rebuild also zeroes fadePosition for the coming fade.
    copyFilterStates (activeIsA);
    rebuild (! activeIsA);
    fadeBusy = true;
}

void TwoSetCrossfade::applyImmediately()
{
    rebuild (true);
    rebuild (false);
    fadeBusy = false;
    rebuildPending = false;
    // Both sets now hold the same designs, so activeIsA can stay as it is.
    fadeCounter = 0.0f;
    resetFilterStates();
}

void TwoSetCrossfade::settleWhileBypassed()
{
    if (fadeBusy || rebuildPending)
        applyImmediately();
}

void TwoSetCrossfade::rebuild (bool setA)
{
    rebuildSet (setA);
    fadePosition = 0.0f;
}

void TwoSetCrossfade::prepareCrossfade (int maximumBlockSize)
{
    // At least one sample, so a prepared unit never reports a maximum of 0, which processStereo
    // treats as unprepared.
    const int size = juce::jmax (1, maximumBlockSize);
    for (auto* buffer : {&leftA, &leftB, &rightA, &rightB})
        buffer->setSize (1, size, false, true, false);

    // A fade that was running belonged to the previous stream; left busy, it would also block the
    // rebuild that the first settings update after preparing schedules.
    fadeBusy = false;
    rebuildPending = false;
    fadeCounter = 0.0f;
    fadePosition = 0.0f;
}

namespace
{
constexpr double snapThreshold = 1.0e-15;

// Magnitudes at or below 1e-15 become exactly 0. A decaying tail then ends instead of lingering as
// denormals, and passesInputUnchanged can see zero state again.
double snapped (double value) noexcept { return (value < -snapThreshold || value > snapThreshold) ? value : 0.0; }

/** Left and right side by side: one instruction does the same step for both channels. */
using ChannelPair = simd_lanes::Lanes<double, 2>;

template <size_t numStages>
void runCascade (const TwoSetCrossfade::Stage* stages, float* left, float* right, int numSamples) noexcept
{
    // Coefficients and states are gathered into left/right pairs once per block, so the sample
    // loop works on locals only.
    std::array<ChannelPair, numStages> b0, b1, b2, a1, a2, s1, s2;
    for (size_t k = 0; k < numStages; ++k)
    {
        const auto& l = *stages[k].left;
        const auto& r = *stages[k].right;
        b0[k] = ChannelPair{l.b0, r.b0};
        b1[k] = ChannelPair{l.b1, r.b1};
        b2[k] = ChannelPair{l.b2, r.b2};
        a1[k] = ChannelPair{l.a1, r.a1};
        a2[k] = ChannelPair{l.a2, r.a2};
        s1[k] = ChannelPair{stages[k].leftState->s1, stages[k].rightState->s1};
        s2[k] = ChannelPair{stages[k].leftState->s2, stages[k].rightState->s2};
    }

    alignas (16) std::array<double, 2> out;
    for (int i = 0; i < numSamples; ++i)
    {
        ChannelPair x{(double) left[i], (double) right[i]};
        for (size_t k = 0; k < numStages; ++k)
        {
            // Transposed direct form II: y = b0 x + s1, then s1 and s2 advance. Each stage's
            // output is the next stage's input.
            const ChannelPair y = x * b0[k] + s1[k];
            s1[k] = x * b1[k] - y * a1[k] + s2[k];
            s2[k] = x * b2[k] - y * a2[k];
            x = y;
        }
        x.store_aligned (out.data());
        left[i] = (float) out[0];
        right[i] = (float) out[1];
    }

    alignas (16) std::array<double, 2> first, second;
    for (size_t k = 0; k < numStages; ++k)
    {
        s1[k].store_aligned (first.data());
        s2[k].store_aligned (second.data());
        *stages[k].leftState = {snapped (first[0]), snapped (second[0])};
        *stages[k].rightState = {snapped (first[1]), snapped (second[1])};
    }
}
}

namespace
{
void runCascadeOfLength (const TwoSetCrossfade::Stage* stages, int numStages, float* left, float* right, int numSamples) noexcept
{
    // The stage count becomes a template argument so the inner loop has a fixed length. A count of
    // 0 leaves the samples unchanged; any other count outside 1 to 4 trips the assertion.
    switch (numStages)
    {
        case 1: runCascade<1> (stages, left, right, numSamples); break;
        case 2: runCascade<2> (stages, left, right, numSamples); break;
        case 3: runCascade<3> (stages, left, right, numSamples); break;
        case 4: runCascade<4> (stages, left, right, numSamples); break;
        default: jassert (numStages == 0); break;
    }
}

#if TESSIVO_AVX2_FMA_VARIANTS
TESSIVO_AVX2_FMA_VARIANT void runCascadeOfLengthAvx2 (const TwoSetCrossfade::Stage* stages, int numStages, float* left, float* right,
                                                      int numSamples) noexcept
{
    runCascadeOfLength (stages, numStages, left, right, numSamples);
}
#endif
}

void TwoSetCrossfade::runStereoCascade (const Stage* stages, int numStages, float* left, float* right, int numSamples) noexcept
{
#if TESSIVO_AVX2_FMA_VARIANTS
    // The AVX2/FMA build of the same code is chosen at run time, only when the processor supports
    // it.
    if (instruction_set::useAvx2Fma())
        return runCascadeOfLengthAvx2 (stages, numStages, left, right, numSamples);
#endif
    runCascadeOfLength (stages, numStages, left, right, numSamples);
}

bool TwoSetCrossfade::passesInputUnchanged (const BiquadDesign* designs, const FilterState* states, size_t count) noexcept
{
    for (size_t i = 0; i < count; ++i)
        if (! designs[i].isIdentity() || states[i].s1 != 0.0 || states[i].s2 != 0.0)
            return false;
    return true;
}

void TwoSetCrossfade::processStereo (float* left, float* right, int numSamples) noexcept
{
    const int maximum = getMaximumBlockSize();
    if (maximum == 0) // not prepared: pass through
        return;

    // Example: a maximum of 512 and a block of 1200 samples give pieces of 512, 512 and 176.
    for (int start = 0; start < numSamples; start += maximum)
        processPiece (left + start, right + start, juce::jmin (maximum, numSamples - start));
}

void TwoSetCrossfade::processPiece (float* left, float* right, int numSamples) noexcept
{
    if (! fadeBusy)
    {
        // Only the active set is heard: filtering in place gives the same samples as a copy would, and
        // a set that passes its input unchanged need not run at all.
        if (! setPassesInputUnchanged (activeIsA))
            runSet (activeIsA, left, right, numSamples);
        return;
    }

    // Each set filters its own copy of the input, so both outputs are there for the blend.
    juce::FloatVectorOperations::copy (leftA.getWritePointer (0), left, numSamples);
    juce::FloatVectorOperations::copy (leftB.getWritePointer (0), left, numSamples);
    juce::FloatVectorOperations::copy (rightA.getWritePointer (0), right, numSamples);
    juce::FloatVectorOperations::copy (rightB.getWritePointer (0), right, numSamples);

    runSet (true, leftA.getWritePointer (0), rightA.getWritePointer (0), numSamples);
    runSet (false, leftB.getWritePointer (0), rightB.getWritePointer (0), numSamples);

    mixOutput (left, right, numSamples);

    // This is checked after the whole piece, so the swap comes at the end of the block in which
    // the counter reached 310 + 700 = 1010.
    if (fadeCounter >= fadeDelay + fadeLength)
    {
        fadeBusy = false;
        activeIsA = ! activeIsA;
        fadeCounter = 0.0f;

        if (rebuildPending)
        {
            rebuildPending = false;
            // The queued settings now start their own fade from the newly active set.
            scheduleRebuild();
        }
    }
}

void TwoSetCrossfade::mixOutput (float* left, float* right, int numSamples) noexcept
{
    const float* oldLeft = (activeIsA ? leftA : leftB).getReadPointer (0);
    const float* oldRight = (activeIsA ? rightA : rightB).getReadPointer (0);
    const float* newLeft = (activeIsA ? leftB : leftA).getReadPointer (0);
    const float* newRight = (activeIsA ? rightB : rightA).getReadPointer (0);

    for (int i = 0; i < numSamples; ++i)
    {
        // The first 310 samples are old only, then 700 are blended with fadePosition rising by
        // 1/700 per sample, then the rest are new only.
        if (fadeCounter < fadeDelay)
        {
            left[i] = oldLeft[i];
            right[i] = oldRight[i];
        }
        else if (fadeCounter < fadeDelay + fadeLength)
        {
            fadePosition += fadeStep;
            left[i] = (1.0f - fadePosition) * oldLeft[i] + fadePosition * newLeft[i];
            right[i] = (1.0f - fadePosition) * oldRight[i] + fadePosition * newRight[i];
        }
        else
        {
            left[i] = newLeft[i];
            right[i] = newRight[i];
        }
        fadeCounter += 1.0f;
    }
}

void TwoSetCrossfade::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    auto& block = context.getOutputBlock();
    if (block.getNumChannels() < 2)
        return;
    processStereo (block.getChannelPointer (0), block.getChannelPointer (1), (int) block.getNumSamples());
}
