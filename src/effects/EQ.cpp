#include "effects/EQ.h"

EQ::EQ() = default;

void EQ::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    blockSize = (int) spec.maximumBlockSize;
    prepareWorkBuffers (blockSize);
}

void EQ::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    if (block.getNumChannels() < 2)
        return;
    blockSize = (int) block.getNumSamples();
    processStereo (block.getChannelPointer (0), block.getChannelPointer (1), blockSize);
}

void EQ::updateASettings() { rebuildSet (true); }
void EQ::updateBSettings() { rebuildSet (false); }

bool EQ::bandIsActive (int band) const noexcept
{
    const int mode = modes[(size_t) band];
    return mode == lowPass || mode == highPass || (mode != off && bands[(size_t) band].gainDb != 0.0f);
}

void EQ::runSet (bool, float*, float*, int) {}

void EQ::rebuildSet (bool) { fadePosition = 0.0f; }
