#include "effects/SingleEQ.h"

void SingleEQ::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    prepareWorkBuffers ((int) spec.maximumBlockSize);
}

void SingleEQ::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    if (block.getNumChannels() < 2)
        return;
    processStereo (block.getChannelPointer (0), block.getChannelPointer (1), (int) block.getNumSamples());
}

void SingleEQ::updateASettings() { rebuildSet (true); }
void SingleEQ::updateBSettings() { rebuildSet (false); }

void SingleEQ::runSet (bool, float*, float*, int) {}
void SingleEQ::rebuildSet (bool) { fadePosition = 0.0f; }
