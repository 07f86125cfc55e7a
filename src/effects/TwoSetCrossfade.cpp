#include "effects/TwoSetCrossfade.h"

void TwoSetCrossfade::scheduleRebuild()
{
    fadeStep = 1.0f / fadeLength;
    if (fadeBusy)
        return;

    rebuild (! activeIsA);
    fadeBusy = true;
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
    fadeCounter = 0.0f;
    fadePosition = 0.0f;
}

void TwoSetCrossfade::runFilter (juce::dsp::IIR::Filter<float>& filter, float* samples, int numSamples) noexcept
{
    juce::dsp::AudioBlock<float> block (&samples, 1, (size_t) numSamples);
    filter.process (juce::dsp::ProcessContextReplacing<float> (block));
    filter.snapToZero();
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
        activeIsA = ! activeIsA;
        fadeCounter = 0.0f;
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
