#include "engine/SamplerVoice.h"

SamplerVoice::SamplerVoice() = default;

bool SamplerVoice::canPlaySound (juce::SynthesiserSound*) { return true; }
void SamplerVoice::startNote (int, float, juce::SynthesiserSound*, int) {}
void SamplerVoice::stopNote (float, bool) { clearCurrentNote(); }
void SamplerVoice::pitchWheelMoved (int) {}
void SamplerVoice::renderNextBlock (juce::AudioBuffer<float>&, int, int) {}
