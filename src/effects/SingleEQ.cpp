/*
 * Implements the mud EQ's hooks for the shared two-set crossfade. Indices 0 and 1 of designs and
 * filterStates hold set A's left and right bell, and 2 and 3 hold set B's; each set runs as one
 * stereo stage.
 */
#include "effects/SingleEQ.h"

#include "effects/BiquadDesign.h"

void SingleEQ::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    prepareSets ((int) spec.maximumBlockSize);
}

void SingleEQ::setCutPercent (float percent)
{
    if (percent == cutPercent)
        return;
    cutPercent = percent;
    // The linear gain at the centre: 50 % gives 1 - 50 * 0.6 / 100 = 0.7, and 100 % gives 0.4.
    gainFactor = 1.0f - percent * maximumCut / 100.0f;
    scheduleRebuild();
}

bool SingleEQ::setPassesInputUnchanged (bool setA) const noexcept
{
    const size_t first = setA ? 0 : 2;
    return passesInputUnchanged (&designs[first], &filterStates[first], 2);
}

void SingleEQ::runSet (bool setA, float* left, float* right, int numSamples) noexcept
{
    const size_t first = setA ? 0 : 2;
    const Stage stage{&designs[first], &filterStates[first], &designs[first + 1], &filterStates[first + 1]};
    runStereoCascade (&stage, 1, left, right, numSamples);
}

void SingleEQ::copyFilterStates (bool fromSetA) noexcept
{
    const size_t from = fromSetA ? 0 : 2, to = fromSetA ? 2 : 0;
    filterStates[to] = filterStates[from];
    filterStates[to + 1] = filterStates[from + 1];
}

void SingleEQ::rebuildSet (bool setA) noexcept
{
    // Both channels get the same bell.
    const auto design = BiquadDesign::bell (sampleRate, centreFrequency, bellQ, gainFactor);
    const size_t first = setA ? 0 : 2;
    designs[first] = design;
    designs[first + 1] = design;
}
