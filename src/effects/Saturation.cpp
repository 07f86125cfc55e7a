#include "effects/Saturation.h"

Saturation::Saturation() { updateFunction(); }

void Saturation::updateFunction()
{
    shaper = [] (float x) { return x; };
}

void Saturation::process (juce::dsp::AudioBlock<float> block)
{
    juce::ignoreUnused (block);
}
