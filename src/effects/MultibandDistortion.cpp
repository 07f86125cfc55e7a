#include "effects/MultibandDistortion.h"

MultibandDistortion::MultibandDistortion() { updateFunction(); }

void MultibandDistortion::prepare (const juce::dsp::ProcessSpec& spec)
{
    maxBlockSize = (int) spec.maximumBlockSize;
    updateFunction();
}

void MultibandDistortion::updateFunction()
{
    for (auto& f : bandFunctions)
        f = [] (float x) { return x; };
}

void MultibandDistortion::setCrossovers (float lowHz, float highHz)
{
    lowCrossover = lowHz;
    highCrossover = highHz;
}

void MultibandDistortion::process (juce::dsp::AudioBlock<float> block)
{
    juce::ignoreUnused (block);
}
