#include "effects/SingleEQ.h"

#include "effects/BiquadDesign.h"

SingleEQ::SingleEQ()
{
    for (auto& filter : filters)
        BiquadDesign::makeSecondOrder (filter);
}

void SingleEQ::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    prepareCrossfade ((int) spec.maximumBlockSize);
    updateASettings();
    updateBSettings();
    resetStates (filterStates);
}

void SingleEQ::updateASettings() { rebuild (true); }
void SingleEQ::updateBSettings() { rebuild (false); }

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
    const auto design = BiquadDesign::bell (sampleRate, centreFrequency, bellQ, gainFactor);
    const size_t first = setA ? 0 : 2;
    for (size_t i = first; i < first + 2; ++i)
    {
        designs[i] = design;
        design.writeTo (filters[i]);
    }
}
