#include "effects/Widener.h"

void Widener::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    prepareWorkBuffers ((int) spec.maximumBlockSize);
}

void Widener::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    if (block.getNumChannels() < 2)
        return;
    processStereo (block.getChannelPointer (0), block.getChannelPointer (1), (int) block.getNumSamples());
}

void Widener::setA() { rebuildSet (true); }
void Widener::setB() { rebuildSet (false); }

void Widener::runSet (bool, float*, float*, int) {}
void Widener::rebuildSet (bool) { fadePosition = 0.0f; }
