#include "effects/TwoSetCrossfade.h"

void TwoSetCrossfade::scheduleRebuild()
{
    fadeStep = 1.0f / fadeLength;
    if (fadeBusy)
        return;

    const bool rebuildA = ! activeIsA;
    rebuildSet (rebuildA);
    lastRebuiltA = rebuildA;
    fadeBusy = true;
}

void TwoSetCrossfade::prepareWorkBuffers (int maximumBlockSize)
{
    const int size = juce::jmax (1, maximumBlockSize);
    for (auto* buffer : { &leftA, &leftB, &rightA, &rightB })
        buffer->setSize (1, size, false, true, false);
}

void TwoSetCrossfade::processStereo (float* left, float* right, int numSamples)
{
    jassert (numSamples <= leftA.getNumSamples());
    numSamples = juce::jmin (numSamples, leftA.getNumSamples());

    juce::FloatVectorOperations::copy (leftA.getWritePointer (0), left, numSamples);
    juce::FloatVectorOperations::copy (leftB.getWritePointer (0), left, numSamples);
    juce::FloatVectorOperations::copy (rightA.getWritePointer (0), right, numSamples);
    juce::FloatVectorOperations::copy (rightB.getWritePointer (0), right, numSamples);

    if (activeIsA || fadeBusy)
        runSet (true, leftA.getWritePointer (0), rightA.getWritePointer (0), numSamples);
    if (! activeIsA || fadeBusy)
        runSet (false, leftB.getWritePointer (0), rightB.getWritePointer (0), numSamples);

    mixOutput (left, right, numSamples);

    if (fadeBusy && fadeCounter >= fadeDelay + fadeLength)
    {
        fadeBusy = false;
        activeIsA = ! activeIsA;
        fadeCounter = 0.0f;
    }
}

void TwoSetCrossfade::mixOutput (float* left, float* right, int numSamples)
{
    const float* oldLeft = (activeIsA ? leftA : leftB).getReadPointer (0);
    const float* oldRight = (activeIsA ? rightA : rightB).getReadPointer (0);

    if (! fadeBusy)
    {
        juce::FloatVectorOperations::copy (left, oldLeft, numSamples);
        juce::FloatVectorOperations::copy (right, oldRight, numSamples);
        return;
    }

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
