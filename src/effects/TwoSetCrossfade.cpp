#include "effects/TwoSetCrossfade.h"

void TwoSetCrossfade::scheduleRebuild()
{
    fadeStep = 1.0f / fadeLength;
    if (fadeBusy)
    {
        rebuildPending = true;
        return;
    }

    rebuild (!activeIsA);
    fadeBusy = true;
}

void TwoSetCrossfade::applyImmediately()
{
    rebuild (true);
    rebuild (false);
    fadeBusy = false;
    rebuildPending = false;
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
    lastRebuiltA = setA;
    fadePosition = 0.0f;
}

void TwoSetCrossfade::prepareCrossfade (int maximumBlockSize)
{
    const int size = juce::jmax (1, maximumBlockSize);
    for (auto* buffer : { &leftA, &leftB, &rightA, &rightB })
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

double snapped (double value) noexcept { return (value < -snapThreshold || value > snapThreshold) ? value : 0.0; }

template <int numStages> void runCascade (const TwoSetCrossfade::Stage* stages, float* left, float* right, int numSamples) noexcept
{
    double cl[numStages][5], cr[numStages][5], l1[numStages], l2[numStages], r1[numStages], r2[numStages];
    for (int k = 0; k < numStages; ++k)
    {
        for (auto [c, design] : {std::pair{cl[k], stages[k].left}, std::pair{cr[k], stages[k].right}})
        {
            c[0] = design->b0;
            c[1] = design->b1;
            c[2] = design->b2;
            c[3] = design->a1;
            c[4] = design->a2;
        }
        l1[k] = stages[k].leftState->s1;
        l2[k] = stages[k].leftState->s2;
        r1[k] = stages[k].rightState->s1;
        r2[k] = stages[k].rightState->s2;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        double l = left[i], r = right[i];
        for (int k = 0; k < numStages; ++k)
        {
            const double outL = l * cl[k][0] + l1[k];
            l1[k] = l * cl[k][1] - outL * cl[k][3] + l2[k];
            l2[k] = l * cl[k][2] - outL * cl[k][4];
            l = outL;

            const double outR = r * cr[k][0] + r1[k];
            r1[k] = r * cr[k][1] - outR * cr[k][3] + r2[k];
            r2[k] = r * cr[k][2] - outR * cr[k][4];
            r = outR;
        }
        left[i] = (float) l;
        right[i] = (float) r;
    }

    for (int k = 0; k < numStages; ++k)
    {
        *stages[k].leftState = { snapped (l1[k]), snapped (l2[k]) };
        *stages[k].rightState = { snapped (r1[k]), snapped (r2[k]) };
    }
}
}

void TwoSetCrossfade::runStereoCascade (const Stage* stages, int numStages, float* left, float* right, int numSamples) noexcept
{
    switch (numStages)
    {
        case 1: runCascade<1> (stages, left, right, numSamples); break;
        case 2: runCascade<2> (stages, left, right, numSamples); break;
        case 3: runCascade<3> (stages, left, right, numSamples); break;
        case 4: runCascade<4> (stages, left, right, numSamples); break;
        default: jassert (numStages == 0); break;
    }
}

void TwoSetCrossfade::processStereo (float* left, float* right, int numSamples) noexcept
{
    const int maximum = getMaximumBlockSize();
    if (maximum == 0) // not prepared: pass through
        return;

    for (int start = 0; start < numSamples; start += maximum)
        processPiece (left + start, right + start, juce::jmin (maximum, numSamples - start));
}

void TwoSetCrossfade::processPiece (float* left, float* right, int numSamples) noexcept
{
    if (! fadeBusy)
    {
        // Only the active set is heard: filtering in place gives the same samples as a copy would.
        runSet (activeIsA, left, right, numSamples);
        return;
    }

    juce::FloatVectorOperations::copy (leftA.getWritePointer (0), left, numSamples);
    juce::FloatVectorOperations::copy (leftB.getWritePointer (0), left, numSamples);
    juce::FloatVectorOperations::copy (rightA.getWritePointer (0), right, numSamples);
    juce::FloatVectorOperations::copy (rightB.getWritePointer (0), right, numSamples);

    runSet (true, leftA.getWritePointer (0), rightA.getWritePointer (0), numSamples);
    runSet (false, leftB.getWritePointer (0), rightB.getWritePointer (0), numSamples);

    mixOutput (left, right, numSamples);

    if (fadeCounter >= fadeDelay + fadeLength)
    {
        fadeBusy = false;
        activeIsA = !activeIsA;
        fadeCounter = 0.0f;

        if (rebuildPending)
        {
            rebuildPending = false;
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
